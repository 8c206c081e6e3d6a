#pragma once
// What the player chooser and the level browser share: they list the files
// of a folder of the data folder and open over the middle of the game window.
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <string>

namespace vardelo {

// The names of the regular files in `folder` that end in `extension` (all
// files for an empty one), sorted; the folder is created when missing.
QStringList listfolder(const std::filesystem::path& folder, const std::string& extension = {});

// Shows `window` over the middle of `over`, in front and owned by it.
void showover(QWidget& window, const QWidget& over);

}  // namespace vardelo

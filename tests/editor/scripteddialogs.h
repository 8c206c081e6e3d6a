#pragma once
// Dialog answers given in advance; every message shown is kept.
#include <QStringList>
#include <deque>

#include "editor/dialogs.h"

class ScriptedDialogs : public quillmap::Dialogs {
 public:
  void message(const QString& text) override { messages << text; }
  std::optional<QString> prompt(const QString& text, const QString& answer) override {
    prompts << text + "|" + answer;
    return next(answers);
  }
  std::optional<QString> openfile(const QString& filter) override {
    filters << filter;
    return next(files);
  }
  std::optional<QString> savefile(const QString& filter) override {
    filters << filter;
    return next(files);
  }

  QStringList messages, prompts, filters;
  // Answers in order; nothing (or an empty queue) cancels.
  std::deque<std::optional<QString>> answers, files;

 private:
  static std::optional<QString> next(std::deque<std::optional<QString>>& q) {
    if (q.empty()) return std::nullopt;
    auto a = q.front();
    q.pop_front();
    return a;
  }
};

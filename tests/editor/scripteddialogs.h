#pragma once
// Dialog answers given in advance; every message shown is kept.
#include <QStringList>
#include <deque>

#include "editor/dialogs.h"

class ScriptedDialogs : public quillmap::Dialogs {
 public:
  void message(const QString& text) override { messages << text; }
  quillmap::Answer savechanges(const QString& text) override {
    questions << text;
    if (saveanswers.empty()) return quillmap::Answer::cancel;
    auto a = saveanswers.front();
    saveanswers.pop_front();
    return a;
  }
  bool ask(const QString& text) override {
    questions << text;
    if (yes.empty()) return false;
    bool a = yes.front();
    yes.pop_front();
    return a;
  }
  std::optional<bool> askorcancel(const QString& text) override {
    questions << text;
    if (threeway.empty()) return std::nullopt;
    auto a = threeway.front();
    threeway.pop_front();
    return a;
  }
  std::optional<QString> prompt(const QString& text, const QString& answer) override {
    prompts << text + "|" + answer;
    return next(answers);
  }
  std::optional<int> choose(const QString& text, const QStringList& items) override {
    questions << text;
    choices = items;
    if (picks.empty()) return std::nullopt;
    int a = picks.front();
    picks.pop_front();
    return a;
  }
  std::optional<QString> openfile(const QString& filter) override {
    filters << filter;
    return next(files);
  }
  std::optional<QString> savefile(const QString& filter, const QString& suggested) override {
    filters << filter;
    suggestions << suggested;
    return next(files);
  }

  QStringList messages, prompts, filters, questions, choices, suggestions;
  // Answers in order; nothing (or an empty queue) cancels.
  std::deque<std::optional<QString>> answers, files;
  std::deque<quillmap::Answer> saveanswers;
  std::deque<bool> yes;
  std::deque<std::optional<bool>> threeway;  // empty: Cancel
  std::deque<int> picks;

 private:
  static std::optional<QString> next(std::deque<std::optional<QString>>& q) {
    std::optional<QString> a;
    if (!q.empty()) {
      a.swap(q.front());
      q.pop_front();
    }
    return a;
  }
};

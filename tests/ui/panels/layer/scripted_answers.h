#pragma once
// Answers the program's questions in a test: each question gets the next answer of the script (None
// once the script ran out) and its text is kept.
#include <deque>
#include <string>
#include <vector>

#include "core/host/host.h"

namespace zenk {

class CScriptedAnswers final : public CHostMessages {
 public:
  explicit CScriptedAnswers(std::deque<MsgResult> answers) : answers_(std::move(answers)) {
    InstallHost(nullptr, nullptr, nullptr, this, nullptr);
  }
  ~CScriptedAnswers() override { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  CScriptedAnswers(const CScriptedAnswers&) = delete;
  CScriptedAnswers& operator=(const CScriptedAnswers&) = delete;

  MsgResult ShowMessage(std::u16string_view text, MsgIcon /*icon*/, MsgButtons buttons) override {
    questions.emplace_back(text);
    this->buttons.push_back(buttons);
    if (answers_.empty()) return MsgResult::None;
    const MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::vector<std::u16string> questions;
  std::vector<MsgButtons> buttons;

 private:
  std::deque<MsgResult> answers_;
};

}  // namespace zenk

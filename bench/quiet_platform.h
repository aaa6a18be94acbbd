/*
 * Implements the platform for benchmarks: messages, event processing, tones, pauses, windows and
 * chart pictures all do nothing, and both file dialogs return whatever `answer` holds.
 */
#pragma once
// A platform that answers nothing and shows nothing, for benchmarks.
#include "controls/platform.h"

namespace velmora::bench {

class QuietPlatform : public Platform {
public:
    void showMessage(const std::string&) override {}
    std::optional<FileChoice> askOpenFile(const FileDialogSpec&) override { return answer; }
    std::optional<FileChoice> askSaveFile(const FileDialogSpec&) override { return answer; }
    void processEvents() override {}
    void beep(int, int) override {}
    void sleep(int) override {}
    void showModal(Window&) override {}
    void show(Window&) override {}
    void close(Window&) override {}
    void saveChartPicture(const ChartModel&, const std::string&) override {}

    // Empty unless a benchmark sets a path, so both dialogs otherwise return no choice.
    std::optional<FileChoice> answer;
};

}  // namespace velmora::bench

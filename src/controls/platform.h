#pragma once
// Everything a window needs from the outside world. The ui binds it to Qt;
// tests use a scripted fake; the batch program answers from its arguments.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

class Window;
struct ChartModel;

struct FileFilter {
    std::string name;     // "Tabella delimitata da tabulatura"
    std::string pattern;  // "*.txt"
};

struct FileDialogSpec {
    std::vector<FileFilter> filters;  // the first is chosen at first
    std::string defaultExt;           // "txt"
    bool confirmOverwrite = false;
};

// The user's answer to a file dialog: the file, and the filter chosen when
// he confirmed it (an index into the dialog's filters).
struct FileChoice {
    FileChoice(std::string path_, int filter_ = 0) : path(std::move(path_)), filter(filter_) {}
    FileChoice(const char* path_) : path(path_), filter(0) {}
    std::string path;
    int filter;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual void showMessage(const std::string& text) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<FileChoice> askOpenFile(const FileDialogSpec& dialog) = 0;
    virtual std::optional<FileChoice> askSaveFile(const FileDialogSpec& dialog) = 0;
    // Lets the windowing system process pending events (repaint, "Ferma").
    virtual void processEvents() = 0;
    virtual void beep(int frequencyHz, int durationMs) = 0;
    virtual void sleep(int ms) = 0;
    // Shows a window modally (returns when it is closed) or without waiting.
    virtual void showModal(Window& window) = 0;
    virtual void show(Window& window) = 0;
    virtual void close(Window& window) = 0;
    // The window is about to be destroyed: nothing may refer to it after.
    virtual void release(Window&) {}
    // Draws the chart at its size on screen on a white background and saves it
    // in the format the path's extension names.
    virtual void saveChartPicture(const ChartModel& chart, const std::string& path) = 0;
};

}  // namespace velmora

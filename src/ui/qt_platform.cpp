#include "ui/qt_platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

#include <cfenv>

#include "controls/window.h"
#include "ui/chart_view.h"
#include "ui/info_pictures.h"
#include "ui/tones.h"
#include "ui/window_view.h"

namespace velmora::ui {

namespace {
// Whatever the toolkit computes while it paints or runs a dialog must not
// look like a fault of the running command: the flags are put back as the
// command left them.
class ToolkitFlags {
public:
    ToolkitFlags() { std::fegetexceptflag(&flags_, FE_ALL_EXCEPT); }
    ~ToolkitFlags() { std::fesetexceptflag(&flags_, FE_ALL_EXCEPT); }
    ToolkitFlags(const ToolkitFlags&) = delete;
    ToolkitFlags& operator=(const ToolkitFlags&) = delete;

private:
    std::fexcept_t flags_{};
};
}  // namespace

QtPlatform::QtPlatform() { registerInfoPictures(); }
QtPlatform::~QtPlatform() = default;

QWidget* QtPlatform::activeParent() const
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

void QtPlatform::showMessage(const std::string& text)
{
    // A lone carriage return breaks the line, as the program's messages use it.
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n").replace('\r', '\n');
    const ToolkitFlags kept;
    QMessageBox::information(activeParent(), QStringLiteral("Velmora"), t);
}

namespace {
QStringList filtersOf(const FileDialogSpec& d)
{
    QStringList filters;
    for (const FileFilter& f : d.filters) filters << QString::fromStdString(f.name + " (" + f.pattern + ")");
    return filters;
}

// "*.png" or ".png" to "png".
QString suffixOf(const std::string& pattern)
{
    QString suffix = QString::fromStdString(pattern);
    if (suffix.startsWith("*")) suffix.remove(0, 1);
    if (suffix.startsWith(".")) suffix.remove(0, 1);
    return suffix;
}
}  // namespace

std::optional<FileChoice> QtPlatform::askOpenFile(const FileDialogSpec& d)
{
    const QStringList filters = filtersOf(d);
    QString chosen;
    const ToolkitFlags kept;
    const QString path = QFileDialog::getOpenFileName(activeParent(), QString(), QString(), filters.join(";;"), &chosen);
    if (path.isEmpty()) return std::nullopt;
    return FileChoice(path.toStdString(), std::max<int>(0, filters.indexOf(chosen)));
}

std::optional<FileChoice> QtPlatform::askSaveFile(const FileDialogSpec& d)
{
    QFileDialog dialog(activeParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = filtersOf(d);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixOf(d.defaultExt));
    // A name typed without extension takes the chosen type's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const qsizetype i = filters.indexOf(filter);
        if (i >= 0) dialog.setDefaultSuffix(suffixOf(d.filters[i].pattern));
    });
    if (!d.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const ToolkitFlags kept;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FileChoice(dialog.selectedFiles().first().toStdString(),
                      std::max<int>(0, filters.indexOf(dialog.selectedNameFilter())));
}

void QtPlatform::processEvents()
{
    const ToolkitFlags kept;
    syncAll();
    QApplication::processEvents();
}

void QtPlatform::beep(int frequencyHz, int durationMs)
{
    const ToolkitFlags kept;
    playTone(frequencyHz, durationMs);
}

void QtPlatform::sleep(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

WindowView& QtPlatform::viewOf(Window& window)
{
    auto& view = views_[&window];
    if (!view) view = std::make_unique<WindowView>(window, [this] { syncAll(); });
    return *view;
}

void QtPlatform::syncAll()
{
    for (auto& [window, view] : views_) view->sync();
}

void QtPlatform::showModal(Window& window)
{
    WindowView& view = viewOf(window);
    view.sync();
    view.exec();
    syncAll();
}

void QtPlatform::show(Window& window)
{
    WindowView& view = viewOf(window);
    view.sync();
    view.show();
    view.raise();
    view.activateWindow();
}

void QtPlatform::close(Window& window)
{
    const auto it = views_.find(&window);
    if (it == views_.end()) return;
    // Hiding ends the view's modal loop when it runs one. The view may be
    // the one whose button called this, so it goes once control is back in
    // the event loop; it is out of the list already, so nothing syncs it
    // with a model that a temporary window takes with it.
    WindowView* view = it->second.release();
    views_.erase(it);
    view->hide();
    view->deleteLater();
    closing_[&window] = view;
}

void QtPlatform::release(Window& window)
{
    views_.erase(&window);
    const auto it = closing_.find(&window);
    if (it == closing_.end()) return;
    // A closed view still waiting for deletion goes now, with its window.
    delete it->second.data();
    closing_.erase(it);
}

void QtPlatform::saveChartPicture(const ChartModel& chart, const std::string& path)
{
    ui::saveChartPicture(chart, path);
}

}  // namespace velmora::ui

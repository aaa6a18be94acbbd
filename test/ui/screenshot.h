#pragma once
// Saves a picture of a view when VELMORA_SCREENSHOTS names a folder, so a
// developer can look at what the user sees.
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace velmora::testing {

inline void screenshot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("VELMORA_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromUtf8(dir));
    QCoreApplication::processEvents();
    w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// A pop-up is a window of its own: it is drawn over the view where it stands.
inline void screenshot(QWidget& w, QWidget& popup, const char* name)
{
    const QByteArray dir = qgetenv("VELMORA_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromUtf8(dir));
    QCoreApplication::processEvents();
    QPixmap picture = w.grab();
    QPainter painter(&picture);
    painter.drawPixmap(w.mapFromGlobal(popup.pos()), popup.grab());
    painter.end();
    picture.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace velmora::testing

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QMenu;
class WindowPositionFile;

// File > Recent Files: the lines last opened or saved, newest first, kept in the
// window-position file so that every window of the program shares them.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int Max = 8;

    // `menu` is filled now and after every change; `store` must outlive this.
    RecentFiles(WindowPositionFile& store, QMenu* menu, QObject* parent);

    // Puts a file at the top (once, however often it was used).
    void add(const QString& path);
    // Drops a file from the list, as when it has gone since it was used.
    void remove(const QString& path);

    // The items' texts: "&1 name", the folder too where two files share a name,
    // shortened in the middle to `elideWidth` pixels; "&" doubled.
    static QStringList MenuTexts(const QStringList& paths, const QFontMetrics& metrics,
                                 int elideWidth = 480);

signals:
    void openRequested(const QString& path);

private:
    void rebuild();

    WindowPositionFile& m_store;
    QMenu* m_menu;
};

#include "ui/RecentFiles.h"

#include "ui/WindowPositionFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

RecentFiles::RecentFiles(WindowPositionFile& store, QMenu* menu, QObject* parent)
    : QObject(parent), m_store(store), m_menu(menu) {
    rebuild();
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = m_store.readRecentFiles();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > Max)
        recent.removeLast();
    m_store.writeRecentFiles(recent);
    rebuild();
}

void RecentFiles::remove(const QString& path) {
    QStringList recent = m_store.readRecentFiles();
    if (recent.removeAll(QFileInfo(path).absoluteFilePath()) > 0) {
        m_store.writeRecentFiles(recent);
        rebuild();
    }
}

QStringList RecentFiles::MenuTexts(const QStringList& paths, const QFontMetrics& metrics,
                                   int elideWidth) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    QStringList texts;
    for (int i = 0; i < paths.size(); ++i) {
        // The name alone where it tells the files apart; the folder too where it
        // does not, shortened in the middle so the menu stays narrow.
        QString text = names.count(names.at(i)) > 1
                           ? metrics.elidedText(QDir::toNativeSeparators(paths.at(i)),
                                                Qt::ElideMiddle, elideWidth)
                           : names.at(i);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        texts << QStringLiteral("&%1 %2").arg(i + 1).arg(text);
    }
    return texts;
}

void RecentFiles::rebuild() {
    m_menu->clear();
    const QStringList recent = m_store.readRecentFiles();
    const QStringList texts = MenuTexts(recent, QFontMetrics(m_menu->font()));
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = QDir::toNativeSeparators(recent.at(i));
        QAction* a = m_menu->addAction(texts.at(i));
        a->setToolTip(path);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this,
                [this, file = recent.at(i)] { emit openRequested(file); });
    }
    m_menu->setEnabled(!recent.isEmpty());
}

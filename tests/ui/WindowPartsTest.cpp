#include "session/LodoSession.h"
#include "session/testing/ScriptedUi.h"
#include "ui/PendingEntry.h"
#include "ui/RecentFiles.h"
#include "ui/WindowPositionFile.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// The small parts the main window is made of, each on its own.
class WindowPartsTest : public QObject {
    Q_OBJECT

private slots:
    void commandWaitsForThePendingEntry();
    void recentFilesAreNewestFirstOnceEachAndAtMostEight();
    void recentFileNamesShowTheirFolderOnlyWhenShared();
};

void WindowPartsTest::commandWaitsForThePendingEntry() {
    ScriptedUi ui;
    LodoSession s(ui);
    s.TubeMenuClick();
    ui.ClearRecord();
    int ran = 0;
    const auto command = AfterPendingEntry(s, [&ran] { ++ran; });

    // Typed and refused: the message, and the command does not run.
    s.FocusBox(Box::TubeLenEdit);
    s.SetBoxText(Box::TubeLenEdit, "0");
    command();
    QCOMPARE(ran, 0);
    QCOMPARE(ui.Messages.size(), std::size_t(1));
    QCOMPARE(s.FocusedBox(), std::optional<Box>(Box::TubeLenEdit));

    // Typed and accepted: entered before the command sees the line.
    s.SetBoxText(Box::TubeLenEdit, "250");
    const double before = s.List().at(0).Len;
    bool stillPending = true;
    double lengthSeen = before;
    AfterPendingEntry(s, [&] {
        ++ran;
        stillPending = s.BoxPending(Box::TubeLenEdit);
        lengthSeen = s.List().at(0).Len;
    })();
    QCOMPARE(ran, 1);
    QVERIFY(!stillPending);
    QVERIFY(lengthSeen != before);

    // Nothing typed: the command simply runs.
    command();
    QCOMPARE(ran, 2);
    QCOMPARE(ui.Messages.size(), std::size_t(1));
}

void WindowPartsTest::recentFilesAreNewestFirstOnceEachAndAtMostEight() {
    QTemporaryDir dir;
    WindowPositionFile store(dir.filePath(QStringLiteral("lodo.INI")),
                             dir.filePath(QStringLiteral("fallback.INI")));
    QMenu menu;
    RecentFiles recent(store, &menu, nullptr);
    QVERIFY(!menu.isEnabled());

    const auto path = [&](int i) { return dir.filePath(QStringLiteral("line%1.lxl").arg(i)); };
    for (int i = 1; i <= 10; ++i)
        recent.add(path(i));
    recent.add(path(5)); // used again: to the top, not twice

    const QStringList kept = store.readRecentFiles();
    QCOMPARE(kept.size(), RecentFiles::Max);
    QCOMPARE(kept.front(), path(5));
    QCOMPARE(kept.count(path(5)), 1);
    QVERIFY(!kept.contains(path(1)) && !kept.contains(path(2)));
    QCOMPARE(kept.at(1), path(10));
    QCOMPARE(kept.back(), path(3));
    QVERIFY(menu.isEnabled());
    QCOMPARE(menu.actions().size(), RecentFiles::Max);
    QCOMPARE(menu.actions().front()->text(), QStringLiteral("&1 line5.lxl"));

    // A file gone since it was used leaves the list and the menu.
    recent.remove(path(10));
    QVERIFY(!store.readRecentFiles().contains(path(10)));
    QCOMPARE(menu.actions().size(), RecentFiles::Max - 1);

    // Picking an item asks for its file.
    QString asked;
    connect(&recent, &RecentFiles::openRequested, this, [&](const QString& p) { asked = p; });
    menu.actions().at(1)->trigger();
    QCOMPARE(asked, store.readRecentFiles().at(1));
}

void WindowPartsTest::recentFileNamesShowTheirFolderOnlyWhenShared() {
    const QFontMetrics fm(QFont{});
    const QStringList paths = {QStringLiteral("/lines/a/stack.lxl"),
                               QStringLiteral("/lines/b/stack.lxl"),
                               QStringLiteral("/lines/b/R&D.lxl")};
    const QStringList texts = RecentFiles::MenuTexts(paths, fm);
    QCOMPARE(texts.at(0), QStringLiteral("&1 ") + QDir::toNativeSeparators(paths.at(0)));
    QCOMPARE(texts.at(1), QStringLiteral("&2 ") + QDir::toNativeSeparators(paths.at(1)));
    QCOMPARE(texts.at(2), QStringLiteral("&3 R&&D.lxl")); // not a mnemonic

    // A long shared path is shortened in the middle, keeping the file's name.
    const QString deep = QStringLiteral("/") + QString(QStringLiteral("folder/")).repeated(40);
    const QStringList elided = RecentFiles::MenuTexts(
        {deep + QStringLiteral("x.lxl"), QStringLiteral("/y/x.lxl")}, fm, 200);
    QVERIFY(elided.at(0).size() < deep.size());
    QVERIFY(elided.at(0).endsWith(QStringLiteral("x.lxl")));
    QVERIFY(elided.at(0).contains(QChar(0x2026)));
}

QTEST_MAIN(WindowPartsTest)
#include "WindowPartsTest.moc"

#include "preview/PrintPreview.h"

#include "session/testing/ScriptedUi.h"

#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <string>
#include <vector>

namespace {

// Lets the preview paint its pages and returns how many there are.
int PagesOf(PrintPreview::Preview& preview) {
    auto* widget = preview.dialog()->findChild<QPrintPreviewWidget*>();
    if (!widget)
        return -1;
    widget->updatePreview();
    return widget->pageCount();
}

std::vector<std::string> ReportOf(int lines) {
    std::vector<std::string> report;
    for (int i = 0; i < lines; ++i)
        report.push_back("Line " + std::to_string(i));
    return report;
}

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // The preview paints what printing paints: a short report on one page, a long one
    // over several, the drawing on one.
    void pagesAsPrinted() {
        auto shortReport = PrintPreview::ResultsPreview(nullptr, ReportOf(10));
        QCOMPARE(PagesOf(*shortReport), 1);
        QVERIFY(shortReport->error().isEmpty());
        QCOMPARE(shortReport->dialog()->windowTitle(), QStringLiteral("Print Preview - Results"));

        auto longReport = PrintPreview::ResultsPreview(nullptr, ReportOf(300));
        QVERIFY(PagesOf(*longReport) > 1);

        QImage drawing(400, 300, QImage::Format_RGB32);
        drawing.fill(Qt::white);
        auto picture = PrintPreview::DrawingPreview(nullptr, drawing);
        QCOMPARE(PagesOf(*picture), 1);
        QVERIFY(picture->error().isEmpty());
    }

    // Nothing to preview: said instead, and no window opens.
    void nothingToPreviewIsSaid() {
        ScriptedUi ui;
        PrintPreview::PreviewResults(nullptr, ui, ReportNotice{9, "There are no components."});
        QCOMPARE(ui.Messages, std::vector<std::string>{"There are no components."});
        PrintPreview::PreviewDrawing(nullptr, ui, QImage());
        QCOMPARE(ui.Errors, std::vector<std::string>{"The drawing could not be captured."});
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "PrintPreviewTest.moc"

#include "preview/PrintPreview.h"

#include "report/print/LodoPrint.h"
#include "session/SessionUi.h"

#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <variant>

namespace PrintPreview {

Preview::Preview(QWidget* parent, const QString& title, std::function<QString(QPrinter&)> paint)
    : dialog_(std::make_unique<QPrintPreviewDialog>(parent)) {
    dialog_->setWindowTitle(title);
    dialog_->resize(900, 1000);
    QObject::connect(
        dialog_.get(), &QPrintPreviewDialog::paintRequested, dialog_.get(),
        [this, paint = std::move(paint)](QPrinter* printer) { error_ = paint(*printer); });
}

Preview::~Preview() = default;

std::unique_ptr<Preview> ResultsPreview(QWidget* parent, std::vector<std::string> lines) {
    return std::make_unique<Preview>(parent, QStringLiteral("Print Preview - Results"),
                                     [lines = std::move(lines)](QPrinter& printer) {
                                         return LodoPrint::PrintReport(printer, lines);
                                     });
}

std::unique_ptr<Preview> DrawingPreview(QWidget* parent, const QImage& drawing) {
    return std::make_unique<Preview>(
        parent, QStringLiteral("Print Preview - Drawing"),
        [drawing](QPrinter& printer) { return LodoPrint::PrintImage(printer, drawing); });
}

namespace {

void Run(SessionUi& ui, Preview& preview) {
    preview.dialog()->exec();
    if (!preview.error().isEmpty())
        ui.ShowError(preview.error().toStdString());
}

} // namespace

void PreviewResults(QWidget* parent, SessionUi& ui, const ReportResult& report) {
    if (const auto* notice = std::get_if<ReportNotice>(&report)) {
        ui.ShowMessage(notice->Text);
        return;
    }
    auto preview = ResultsPreview(parent, std::get<std::vector<std::string>>(report));
    Run(ui, *preview);
}

void PreviewDrawing(QWidget* parent, SessionUi& ui, const QImage& drawing) {
    if (drawing.isNull()) {
        ui.ShowError("The drawing could not be captured.");
        return;
    }
    auto preview = DrawingPreview(parent, drawing);
    Run(ui, *preview);
}

} // namespace PrintPreview

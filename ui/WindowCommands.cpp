#include "ui/WindowCommands.h"

#include "analysis/ui/PenetrationCurveWindow.h"
#include "design/ui/DesignMapWindow.h"
#include "drawing/view/DrawingSizeDialog.h"
#include "drawing/view/LineView.h"
#include "preview/PrintPreview.h"
#include "report/core/ResultsReport.h"
#include "report/pdf/ReportPdf.h"
#include "report/print/LodoPrint.h"
#include "session/LodoSession.h"
#include "splitter/ui/SplitterCommand.h"
#include "studies/ui/StudyCommands.h"
#include "ui/CopyResults.h"
#include "ui/DesignCaseDialog.h"
#include "ui/DesignVerdictDetails.h"
#include "ui/DesignVerdictStrip.h"
#include "ui/MainWindow.h"
#include "ui/ModelLimitsWindow.h"
#include "ui/UserGuideWindow.h"
#include "version/ProgramVersion.h"

#include <QWindow>

namespace WindowCommands {
namespace {

ReportResult buildReport(const LodoSession& s) {
    return BuildPr(s.List(), s.LineName(), s.Model().Display.SystemT.Text);
}

// The window made on first use and shown again after; it follows every render.
template <class Window> Window& keptWindow(MainWindow& w) {
    auto* window = w.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new Window(w.session(), &w);
        QObject::connect(&w, &MainWindow::rendered, window, &Window::sessionChanged);
    }
    return *window;
}

} // namespace

StudyCommands& Studies(MainWindow& w) {
    auto* studies = w.findChild<StudyCommands*>(QString(), Qt::FindDirectChildrenOnly);
    return studies ? *studies : *new StudyCommands(w.session(), w.sessionUi(), &w);
}

void Distribution(MainWindow& w) {
    Studies(w).MenuItemDistClick();
}

void VaryParameters(MainWindow& w) {
    Studies(w).MenuVaryClick();
}

void ModelLimits(MainWindow& w) {
    MenuModelLimitsClick(&w, w.session());
}

void PenetrationCurve(MainWindow& w) {
    keptWindow<PenetrationCurveWindow>(w).bringToFront();
}

void DesignMap(MainWindow& w) {
    keptWindow<DesignMapWindow>(w).bringToFront();
}

void DesignCase(MainWindow& w) {
    MenuDesignCaseClick(&w, w.session());
}

void VerdictDetails(MainWindow& w) {
    ShowDesignVerdictDetails(&w, w.verdictStrip()->verdict());
}

void Splitter(MainWindow& w) {
    MenuItemWyeClick(&w, w.session());
}

void Redraw(MainWindow& w) {
    w.lineView()->MenuRedrawClick();
}

void PrintDrawing(MainWindow& w) {
    LodoPrint::MenuItemDrawClick(&w, w.sessionUi(), w.lineView()->CaptureFramed());
}

void PrintResults(MainWindow& w) {
    LodoPrint::MenuItemResultClick(&w, w.sessionUi(), buildReport(w.session()));
}

void PreviewResults(MainWindow& w) {
    PrintPreview::PreviewResults(&w, w.sessionUi(), buildReport(w.session()));
}

void PreviewDrawing(MainWindow& w) {
    PrintPreview::PreviewDrawing(&w, w.sessionUi(), w.lineView()->CaptureFramed());
}

void ExportReportPdf(MainWindow& w) {
    const LodoSession& s = w.session();
    ReportPdf::ExportReportPdf(w.sessionUi(), s.Model(), s.LineName(), s.DFileName(),
                               LodoPrint::ProposedName(s.DFileName(), s.LineName(), ".pdf"),
                               s.IsModified(), s.DesignCase());
}

void ExportDrawingPng(MainWindow& w) {
    const LodoSession& s = w.session();
    LodoPrint::ExportDrawingPng(w.sessionUi(), w.lineView()->CaptureFramed(), s.DFileName(),
                                LodoPrint::ProposedName(s.DFileName(), s.LineName(), ".png"));
}

void ExportDrawingSized(MainWindow& w) {
    const LodoSession& s = w.session();
    LineView* lineView = w.lineView();
    QWindow* view = lineView->RenderWindow();
    const auto size = AskDrawingSize(&w, view->size() * view->devicePixelRatio());
    if (!size)
        return;
    LodoPrint::ExportDrawingPng(w.sessionUi(), lineView->CaptureFramedAt(*size), s.DFileName(),
                                LodoPrint::ProposedName(s.DFileName(), s.LineName(), ".png"));
}

void CopyResults(MainWindow& w) {
    ::CopyResults(w.session());
    w.sessionUi().ShowStatus("Results copied as tab-separated text");
}

void UserGuide(MainWindow& w) {
    ShowUserGuide(&w);
}

void About(MainWindow& w) {
    // Three lines: the version number and build id join the copyright.
    w.sessionUi().ShowMessage(
        ProgramVersion::Title() + "\n" +
        "        Copyright (c) 2026 the Lodo Calculator developers (" + ProgramVersion::Number() +
        ", " +
        (ProgramVersion::BuildId().empty() ? std::string("not built from a checkout")
                                           : "build " + ProgramVersion::BuildId()) +
        ")\n"
        "        Written by the Lodo Calculator team for the design of aerosol sampling lines");
}

} // namespace WindowCommands

#pragma once

class MainWindow;
class StudyCommands;

// The main window's commands that open another window, print, export or copy. Each
// is a free function of the main window: it parents what it opens on the window,
// reads the line through the window's session and tells or asks the user only
// through the session's SessionUi. What outlives one command (the penetration curve
// and design map windows, the studies' settings) is a child of the main window,
// found again by its type, so the window keeps no pointer to it.
namespace WindowCommands {

void Distribution(MainWindow& w);
void VaryParameters(MainWindow& w);
void ModelLimits(MainWindow& w);
void PenetrationCurve(MainWindow& w);
void DesignMap(MainWindow& w);
void DesignCase(MainWindow& w);
void VerdictDetails(MainWindow& w);
void Splitter(MainWindow& w);
void Redraw(MainWindow& w);
void PrintDrawing(MainWindow& w);
void PrintResults(MainWindow& w);
void PreviewResults(MainWindow& w);
void PreviewDrawing(MainWindow& w);
void ExportReportPdf(MainWindow& w);
void ExportDrawingPng(MainWindow& w);
void ExportDrawingSized(MainWindow& w);
void CopyResults(MainWindow& w);
void UserGuide(MainWindow& w);
void About(MainWindow& w);

// The settings the study and distribution windows share, kept while the window lives.
StudyCommands& Studies(MainWindow& w);

} // namespace WindowCommands

#pragma once

#include "studies/ui/ChartWindow.h"

#include <functional>
#include <string>
#include <vector>

struct DataPass;
struct RegimeChange;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// "Plot Data": the system penetration of the study that ran last against the varied
// input, and for a free-stream study the inlet's aspiration ratio on a right axis.
// Clicking a point shows its two values. Where the study crossed a flow-regime
// boundary, a dashed line marks the step and a note below the chart names it; the
// table can be exported from the window.
class StudyChartWindow : public ChartWindow {
    Q_OBJECT
public:
    StudyChartWindow(const DataPass& data, QWidget* parent = nullptr);

    QScatterSeries* series1() const { return series1_; }
    QScatterSeries* series2() const { return series2_; }
    QValueAxis* rightAxis() const { return axisRight_; }

    // A point of the penetration (Series1) or aspiration (Series2) series was clicked.
    void Series1Click(int index);
    void Series2Click(int index);

    // Adds "Export Data..." calling `exporter`; it returns whether a file was written.
    void offerExport(std::function<bool()> exporter);
    bool exported() const { return exported_; }

    // Marks each change between its two study values; `unit` follows the values.
    void markRegimeChanges(const std::vector<RegimeChange>& changes, const QString& unit);
    const QList<QLineSeries*>& regimeMarks() const { return regimeMarks_; }
    QLabel* regimeNote() const { return regimeNote_; }

protected:
    void pointClicked(int series, int index) override;

private:
    QScatterSeries* series1_ = nullptr;
    QScatterSeries* series2_ = nullptr;
    QValueAxis* axisRight_ = nullptr;
    QList<QLineSeries*> regimeMarks_;
    QLabel* regimeNote_ = nullptr;
    bool exported_ = false;
    QString Txt1; // prefix of the penetration value
    QString Txt2; // prefix of the varied value
    QString Txt5; // prefix of the aspiration ratio
};

#include "studies/ui/StudyChartWindow.h"

#include "gui/QtText.h"
#include "gui/ReadoutText.h"
#include "studies/engine/DataPass.h"
#include "studies/ui/PointTableModel.h"
#include "studies/ui/StudyRegimes.h"

#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <map>

namespace {

struct StudyKind {
    const char* VaryType; // nullptr: any other value (free stream)
    QString Title;
    QString BottomTitle;
    QString Txt2;
    StudyArray DataPass::*Array;
};

StudyKind kindOf(const std::string& varyType) {
    const QString mu = QStringLiteral("\u00B5");
    if (varyType == "Diameter")
        return {"Diameter", QStringLiteral("Varying Tube Diameter"),
                QStringLiteral("Tube Diameter (mm) "), QStringLiteral("Tube Diameter (mm) "),
                &DataPass::DArr};
    if (varyType == "Flow")
        return {"Flow", QStringLiteral("Varying Flow Rate"), QStringLiteral("Flow Rate (lpm)"),
                QStringLiteral("Flow Rate (lpm)"), &DataPass::FArr};
    if (varyType == "Particle")
        return {"Particle", QStringLiteral("Varying Particle Size"),
                QStringLiteral("Particle Size (") + mu + QStringLiteral("m)"),
                QStringLiteral("Particle Size (") + mu + QStringLiteral("m) ="), &DataPass::PArr};
    return {nullptr, QStringLiteral("Varying Free Stream Velocity (m/s)"),
            QStringLiteral("Free Stream (m/s) "), QStringLiteral("Free Stream (m/s) "),
            &DataPass::FSArr};
}

} // namespace

StudyChartWindow::StudyChartWindow(const DataPass& data, QWidget* parent)
    : ChartWindow(QStringLiteral("Plot Data"),
                  kindOf(data.VaryType).VaryType
                      ? QStringList{kindOf(data.VaryType).BottomTitle.trimmed(),
                                    QStringLiteral("% Penetration")}
                      : QStringList{kindOf(data.VaryType).BottomTitle.trimmed(),
                                    QStringLiteral("% Penetration"),
                                    QStringLiteral("Aspiration Ratio")},
                  QStringLiteral("Click a Point"), QStringLiteral("to get values."), parent,
                  data.VaryType == "Particle" ? BottomScale::Logarithmic : BottomScale::Linear) {
    const StudyKind kind = kindOf(data.VaryType);
    const bool freeStream = kind.VaryType == nullptr;
    titleLabel()->setText(kind.Title);
    Txt1 = QStringLiteral("% Penetration = ");
    Txt2 = kind.Txt2;
    bottomAxis()->setTitleText(kind.BottomTitle);
    leftAxis()->setTitleText(QStringLiteral("% Penetration"));

    axisRight_ = addRightAxis();
    series1_ = addSeries(1, leftAxis(), QColor(0x1f, 0x5f, 0xbf));
    series2_ = addSeries(freeStream ? 2 : -1, axisRight_, QColor(0xd0, 0x40, 0x20));
    if (freeStream) {
        axisRight_->setTitleText(QStringLiteral("Aspiration Ratio"));
        axisRight_->setGridLineVisible(false);
        // Penetration and aspiration often rise together: the smaller circles stay
        // visible inside the larger ones.
        series2_->setMarkerSize(series1_->markerSize() * 0.6);
        // Two axes: each one takes the colour of its series.
        for (auto [axis, series] :
             {std::pair{leftAxis(), series1_}, std::pair{axisRight_, series2_}}) {
            axis->setTitleBrush(series->color());
            axis->setLabelsColor(series->color().darker(120));
        }
        Txt5 = QStringLiteral("Aspiration Ratio = ");
        // Two series on one chart: the legend says which circles are which.
        series1_->setName(QStringLiteral("% Penetration (left axis)"));
        series2_->setName(QStringLiteral("Aspiration Ratio (right axis)"));
        chart()->legend()->setAlignment(Qt::AlignBottom);
        chart()->legend()->show();
    } else {
        axisRight_->setVisible(false);
    }

    const auto& array = data.*kind.Array;
    const int count = std::clamp(data.NoOfSteps, 0, MaxStudyPoints);
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < count; ++k) {
        const StudyRow& r = array[static_cast<std::size_t>(k)];
        if (freeStream)
            rows.push_back({r.Value, r.Pent, r.Asp});
        else
            rows.push_back({r.Value, r.Pent});
    }
    model()->setRows(std::move(rows));
    fitAxes();
    imageBaseName = QStringLiteral("Study-") + QString::fromStdString(data.VaryType);
}

void StudyChartWindow::offerExport(std::function<bool()> exporter) {
    auto* button = new QPushButton(QStringLiteral("&Export Data..."), this);
    button->setToolTip(QStringLiteral("Save the study table as a tab-delimited .txt file"));
    addButton(button);
    connect(button, &QPushButton::clicked, this, [this, exporter] {
        if (exporter())
            exported_ = true;
    });
}

void StudyChartWindow::markRegimeChanges(const std::vector<RegimeChange>& changes,
                                         const QString& unit) {
    if (changes.empty())
        return;
    // One mark per interval, however many components changed in it.
    std::map<std::pair<double, double>, QStringList> intervals;
    QStringList lines;
    for (const RegimeChange& c : changes) {
        intervals[{c.From, c.To}] << qs(c.Component);
        lines << qs(RegimeChangeText(c, unit.toStdString()));
    }
    const QPen pen(QColor(0x70, 0x70, 0x70), 1.5, Qt::DashLine);
    for (const auto& [interval, names] : intervals) {
        auto* mark = new QLineSeries;
        mark->setPen(pen);
        const double x = (interval.first + interval.second) / 2.0;
        mark->append(x, leftAxis()->min());
        mark->append(x, leftAxis()->max());
        chart()->addSeries(mark);
        mark->attachAxis(bottomAxis());
        mark->attachAxis(leftAxis());
        regimeMarks_.append(mark);
    }
    // The legend names the circles and the dashed line once.
    series1_->setName(series2_->count() > 0 ? series1_->name() : QStringLiteral("% Penetration"));
    regimeMarks_.first()->setName(QStringLiteral("Flow regime change"));
    for (QLineSeries* other : regimeMarks_.mid(1))
        for (QLegendMarker* m : chart()->legend()->markers(other))
            m->setVisible(false);
    if (series2_->count() == 0)
        for (QLegendMarker* m : chart()->legend()->markers(series2_))
            m->setVisible(false);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->legend()->show();

    regimeNote_ = new QLabel(this);
    regimeNote_->setObjectName(QStringLiteral("RegimeNote"));
    regimeNote_->setWordWrap(true);
    regimeNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    regimeNote_->setText(
        QStringLiteral("The curve steps where a component's flow regime changes (the tube "
                       "models switch at Reynolds numbers 2100 and 4000, the bend model above "
                       "4000 once the Stokes number exceeds 0.1):\n") +
        lines.join(QLatin1Char('\n')));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addWidget(regimeNote_);
}

void StudyChartWindow::Series1Click(int index) {
    const auto& rows = model()->rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    const auto& row = rows[static_cast<std::size_t>(index)];
    readout1()->setText(Txt2 + FixedFiveTwo(row[0]));
    readout2()->setText(Txt1 + ReadableFiveTwo(row[1]));
}

void StudyChartWindow::Series2Click(int index) {
    const auto& rows = model()->rows();
    if (index < 0 || index >= static_cast<int>(rows.size()) || rows[0].size() < 3)
        return;
    const auto& row = rows[static_cast<std::size_t>(index)];
    readout1()->setText(Txt2 + FixedFiveTwo(row[0]));
    readout2()->setText(Txt5 + ReadableFiveTwo(row[2]));
}

void StudyChartWindow::pointClicked(int series, int index) {
    if (series == 0)
        Series1Click(index);
    else
        Series2Click(index);
}

#include "studies/ui/ChartWindow.h"

#include "gui/ChartImage.h"
#include "gui/ChartPane.h"
#include "gui/SavePath.h"
#include "studies/ui/PointTableModel.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLogValueAxis>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QVXYModelMapper>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

ChartWindow::ChartWindow(const QString& caption, const QStringList& headers,
                         const QString& readout1, const QString& readout2, QWidget* parent,
                         BottomScale bottomScale)
    : QDialog(parent), saveQuestions(DialogQuestions(this)),
      model_(new PointTableModel(headers, this)), logX_(bottomScale == BottomScale::Logarithmic) {
    setWindowTitle(caption);

    label1_ = MakeChartTitle(this);
    subtitle_ = new QLabel(this);
    subtitle_->setAlignment(Qt::AlignCenter);
    label2_ = new QLabel(readout1, this);
    label3_ = new QLabel(readout2, this);
    for (QLabel* l : {label2_, label3_})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* saveButton = new QPushButton(tr("&Save Image..."), this);
    auto* copyButton = new QPushButton(tr("Cop&y Data"), this);
    auto* closeButton = new QPushButton(QStringLiteral("C&lose"), this);
    saveButton->setAutoDefault(false);
    copyButton->setAutoDefault(false);
    closeButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &ChartWindow::askSaveImage);
    connect(copyButton, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(dataText()); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* readouts = new QVBoxLayout;
    readouts->addWidget(label2_);
    readouts->addWidget(label3_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(copyButton);
    buttons->addWidget(closeButton);
    buttons_ = buttons;
    auto* panel = new QHBoxLayout;
    panel->addLayout(readouts, 1);
    panel->addLayout(buttons);

    const ChartPane pane = MakeChartPane(model_, QSize(560, 380), this);
    chart_ = pane.Chart;
    view_ = pane.View;
    table_ = pane.Table;
    chart_->legend()->hide();
    if (logX_) {
        // Sizes span decades: equal steps of a factor, not of a micrometre.
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%g"));
        log->setMinorTickCount(8);
        axisX_ = log;
    } else {
        auto* linear = new QValueAxis;
        linear->setLabelFormat(QStringLiteral("%g"));
        axisX_ = linear;
    }
    axisY_ = new QValueAxis;
    axisY_->setLabelFormat(QStringLiteral("%g"));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(view_);
    split->addWidget(table_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({720, 250});
    split->setChildrenCollapsible(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(subtitle_);
    layout->addLayout(panel);
    layout->addWidget(split, 1);
    resize(1000, 620);
}

QScatterSeries* ChartWindow::addSeries(int yColumn, QValueAxis* yAxis, const QColor& colour) {
    auto* series = new QScatterSeries;
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(10.0);
    series->setColor(colour);
    series->setBorderColor(colour.darker(140));
    series->setSelectedColor(QColor(0xff, 0xa5, 0x00));
    chart_->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(yAxis);

    if (yColumn >= 0) {
        auto* mapper = new QVXYModelMapper(series);
        mapper->setXColumn(0);
        mapper->setYColumn(yColumn);
        mapper->setSeries(series);
        mapper->setModel(model_);
        yAxes_.append({yAxis, yColumn});
    }

    const int seriesIndex = static_cast<int>(chart_->series().size()) - 1;
    connect(series, &QScatterSeries::clicked, this,
            [this, series, seriesIndex, yColumn](QPointF p) {
                // The click reports the point's values; find which row it is, measured on the
                // screen because the two axes have different scales. The series leaves out
                // the rows it cannot draw (not finite), so its points are not the rows.
                if (yColumn < 0)
                    return;
                const auto& rows = model_->rows();
                const QPointF at = chart_->mapToPosition(p, series);
                int best = -1;
                int bestPoint = -1;
                int point = 0;
                double bestDistance = std::numeric_limits<double>::infinity();
                for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
                    const QPointF xy(
                        rows[static_cast<std::size_t>(i)][0],
                        rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(yColumn)]);
                    if (!std::isfinite(xy.x()) || !std::isfinite(xy.y()))
                        continue;
                    const QPointF d = chart_->mapToPosition(xy, series) - at;
                    const double distance = std::hypot(d.x(), d.y());
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                        bestPoint = point;
                    }
                    ++point;
                }
                if (best < 0)
                    return;
                table_->selectRow(best);
                pointClicked(seriesIndex, best);
                // Mark the point whose values the read-out shows. Later, not inside the
                // click: a selection rebuilds the marker that is still handling the mouse.
                QMetaObject::invokeMethod(
                    series,
                    [this, series, bestPoint] {
                        for (QAbstractSeries* other : chart_->series())
                            if (auto* xy = qobject_cast<QXYSeries*>(other))
                                xy->deselectAllPoints();
                        if (bestPoint < series->count())
                            series->selectPoint(bestPoint);
                    },
                    Qt::QueuedConnection);
            });
    return series;
}

void ChartWindow::addButton(QPushButton* button) {
    button->setAutoDefault(false);
    // Before "Close", which stays last.
    buttons_->insertWidget(buttons_->count() - 1, button);
}

QValueAxis* ChartWindow::addRightAxis() {
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%g"));
    chart_->addAxis(axis, Qt::AlignRight);
    return axis;
}

namespace {

// Range of one model column with a margin, so that no circle sits on the frame.
std::pair<double, double> paddedRange(const std::vector<std::vector<double>>& rows,
                                      std::size_t column) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const auto& row : rows) {
        if (column >= row.size() || !std::isfinite(row[column]))
            continue;
        lo = std::min(lo, row[column]);
        hi = std::max(hi, row[column]);
    }
    if (!std::isfinite(lo))
        return {0.0, 1.0};
    if (hi - lo < 1e-12 * std::max(1.0, std::fabs(hi))) {
        // The chart takes a span of 1e-12 or less for none and then draws nothing, so
        // values that close to 0 get the span that 0 gets.
        const double half = std::fabs(hi) * 0.1 > 1e-11 ? std::fabs(hi) * 0.1 : 1.0;
        return {lo - half, hi + half};
    }
    const double margin = (hi - lo) * 0.04;
    return {lo - margin, hi + margin};
}

// The positive range of column 0 widened by a few percent of its decades; a log axis
// cannot show 0 or less.
std::pair<double, double> paddedLogRange(const std::vector<std::vector<double>>& rows) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = 0.0;
    for (const auto& row : rows) {
        if (row.empty() || !std::isfinite(row[0]) || row[0] <= 0.0)
            continue;
        lo = std::min(lo, row[0]);
        hi = std::max(hi, row[0]);
    }
    if (!std::isfinite(lo))
        return {0.1, 100.0};
    const double factor = hi / lo > 1.0001 ? std::pow(hi / lo, 0.04) : 1.25;
    return {lo / factor, hi * factor};
}

// 1, 2 or 5 times a power of ten, near a fifth of the span.
double tickStep(double span) {
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 5.0})
        if (raw <= f * power * 1.5)
            return f * power;
    return 10.0 * power;
}

// Ticks on round values counted from 0; the ends of the axis need not be round, so
// the margin around the points stays small.
void setAxisRange(QValueAxis* axis, std::pair<double, double> range) {
    axis->setRange(range.first, range.second);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(tickStep(range.second - range.first));
}

} // namespace

void ChartWindow::fitAxes() {
    // The table is as wide as its columns, so that no column hides behind a scroll bar.
    table_->resizeColumnsToContents();
    int width = table_->verticalHeader()->sizeHint().width() + 2 * table_->frameWidth() +
                table_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_->columnCount(); ++c)
        width += table_->columnWidth(c);
    table_->setMinimumWidth(width);

    const auto& rows = model_->rows();
    if (auto* linear = qobject_cast<QValueAxis*>(axisX_)) {
        setAxisRange(linear, paddedRange(rows, 0));
    } else {
        const auto [lo, hi] = paddedLogRange(rows);
        axisX_->setRange(lo, hi);
    }
    for (const auto& [axis, column] : yAxes_)
        setAxisRange(axis, paddedRange(rows, static_cast<std::size_t>(column)));
}

bool ChartWindow::saveChartImage(const QString& path) {
    return SaveChartImage(view_, label1_->text(), path);
}

QString ChartWindow::dataText() const {
    return model_->toTabSeparated();
}

void ChartWindow::askSaveImage() {
    // A folder in the proposed name is kept; the file part loses what no file name takes.
    const QFileInfo proposed(imageBaseName);
    QString file = proposed.fileName();
    file.replace(QRegularExpression(QStringLiteral("[\\\\:*?\"<>|]")), QStringLiteral("-"));
    const QString name =
        imageBaseName.contains(QLatin1Char('/')) ? proposed.dir().filePath(file) : file;
    AskSaveChartImage(this, saveQuestions, view_, label1_->text(), name + ".png");
}

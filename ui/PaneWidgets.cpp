#include "ui/PaneWidgets.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollArea>

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, double points) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (points > 0) {
        QFont f = l->font();
        f.setPointSizeF(points);
        l->setFont(f);
    }
    return l;
}

QScrollArea* Scrolling(QWidget* content) {
    auto* area = new QScrollArea;
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

void SetBackground(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

WrappedFitLabel::WrappedFitLabel(double largest, double smallest, QWidget* parent)
    : QLabel(parent), m_largest(largest), m_smallest(smallest) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The layout gives the width; the text never widens the strip.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void WrappedFitLabel::fit() {
    const QRect box = contentsRect();
    if (box.width() <= 0 || box.height() <= 0)
        return;
    QFont f = font();
    for (double pt = m_largest; pt >= m_smallest; pt -= 0.5) {
        f.setPointSizeF(pt);
        const QRect need =
            QFontMetrics(f).boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, text());
        if (need.width() <= box.width() && need.height() <= box.height())
            break;
    }
    if (f != font())
        setFont(f);
}

void WrappedFitLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    fit();
}

#include "drawing/view/DrawingSizeDialog.h"

#include "drawing/view/LineView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

DrawingSizeDialog::DrawingSizeDialog(QSize viewSize, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export Drawing at Size"));
    const QSize view = viewSize.isValid() && !viewSize.isEmpty() ? viewSize : QSize(800, 600);
    aspect_ = static_cast<double>(view.width()) / view.height();
    const auto box = [this](int value) {
        auto* b = new QSpinBox(this);
        b->setRange(16, LineView::MaxCaptureSide);
        b->setSuffix(QStringLiteral(" px"));
        b->setValue(std::clamp(value, 16, LineView::MaxCaptureSide));
        return b;
    };
    // Twice the view, as large as the limit allows at the view's proportions.
    const double grow = std::min({2.0, double(LineView::MaxCaptureSide) / view.width(),
                                  double(LineView::MaxCaptureSide) / view.height()});
    width_ = box(static_cast<int>(std::lround(view.width() * grow)));
    height_ = box(static_cast<int>(std::lround(view.height() * grow)));
    keepShape_ = new QCheckBox(QStringLiteral("&Keep the view's proportions"), this);
    keepShape_->setChecked(true);
    connect(width_, &QSpinBox::valueChanged, this, [this] { follow(width_); });
    connect(height_, &QSpinBox::valueChanged, this, [this] { follow(height_); });
    connect(keepShape_, &QCheckBox::toggled, this, [this](bool keep) {
        if (keep)
            follow(width_);
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Width:"), width_);
    form->addRow(QStringLiteral("&Height:"), height_);
    form->addRow(keepShape_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void DrawingSizeDialog::follow(QSpinBox* changed) {
    if (!keepShape_->isChecked())
        return;
    const QSignalBlocker blockWidth(width_), blockHeight(height_);
    if (changed == width_)
        height_->setValue(static_cast<int>(std::lround(width_->value() / aspect_)));
    else
        width_->setValue(static_cast<int>(std::lround(height_->value() * aspect_)));
}

QSize DrawingSizeDialog::chosen() const {
    return {width_->value(), height_->value()};
}

std::optional<QSize> AskDrawingSize(QWidget* parent, QSize viewSize) {
    DrawingSizeDialog dialog(viewSize, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

#pragma once

#include <QDialog>
#include <QSize>
#include <optional>

class QCheckBox;
class QSpinBox;

// "Export Drawing at Size": the width and height in pixels of the exported drawing,
// by default twice the view's, the proportions kept unless the user unties them.
class DrawingSizeDialog : public QDialog {
    Q_OBJECT
public:
    DrawingSizeDialog(QSize viewSize, QWidget* parent = nullptr);

    QSize chosen() const;
    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QCheckBox* keepShapeBox() const { return keepShape_; }

private:
    void follow(QSpinBox* changed);

    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QCheckBox* keepShape_ = nullptr;
    double aspect_ = 1.0; // width / height while the proportions are kept
};

// The size chosen, or nothing when the user cancelled.
std::optional<QSize> AskDrawingSize(QWidget* parent, QSize viewSize);

#pragma once

#include <QStyledItemDelegate>
#include <QVariant>

// The roles of a table cell that holds one number: the number itself (charts read it),
// every digit in the tool tip, right-aligned.
QVariant NumberCellData(double value, int role);

// Shows a number cell as CellText does: charts read the number, people read this.
class NumberCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

#include "gui/NumberCell.h"

#include "gui/ReadoutText.h"
#include "model/NumberFormat.h"

#include <QString>

QVariant NumberCellData(double value, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return value;
    case Qt::ToolTipRole:
        return QString::fromStdString(NumberFormat::General15(value));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QString NumberCellDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    if (value.typeId() == QMetaType::Double)
        return CellText(value.toDouble());
    return QStyledItemDelegate::displayText(value, locale);
}

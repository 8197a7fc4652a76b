#include "gui/ReadoutText.h"

#include "model/NumberFormat.h"

#include <cmath>

QString FixedFiveTwo(double x) {
    if (!std::isfinite(x))
        return QString::fromStdString(NumberFormat::General15(x));
    if (x == 0.0)
        return QStringLiteral("0.00");
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    if (exponent >= 5)
        return QString::number(x, 'E', 4);
    const double unit = std::pow(10.0, exponent - 4);
    const double rounded = std::round(x / unit) * unit;
    // Rounding may carry into a sixth digit before the point (99999.7 -> 100000).
    if (std::fabs(rounded) >= 1e5)
        return QString::number(x, 'E', 4);
    return QString::fromStdString(NumberFormat::Fixed(rounded, 2));
}

QString ReadableFiveTwo(double x) {
    if (std::isfinite(x) && x != 0.0 && std::fabs(x) < 0.005)
        return QString::number(x, 'g', 3);
    return FixedFiveTwo(x);
}

QString ReadablePercent(double percent, int decimals) {
    if (!std::isfinite(percent))
        return QStringLiteral("invalid");
    if (percent > 0.0 && percent < 1e-4)
        return QStringLiteral("< 0.0001 %");
    const double half = 0.5 * std::pow(10.0, -decimals);
    if (percent != 0.0 && std::fabs(percent) < half)
        return QString::number(percent, 'g', 3) + QStringLiteral(" %");
    return QString::fromStdString(NumberFormat::Fixed(percent, decimals)) + QStringLiteral(" %");
}

QString CellText(double x) {
    if (!std::isfinite(x))
        return QString::fromStdString(NumberFormat::General15(x));
    if (x > 0.0 && x < 1e-4)
        return QStringLiteral("< 0.0001");
    return QString::number(x, 'g', 6);
}

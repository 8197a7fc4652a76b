#include "report/core/PageFlow.h"

#include <algorithm>
#include <cmath>

namespace PageFlow {

Flow::Flow(double top, double bottom, bool wholeTops)
    : top_(top), bottom_(bottom), wholeTops_(wholeTops) {}

void Flow::NewPage() {
    ++page_;
    used_ = 0;
    empty_ = true;
}

void Flow::Ensure(double height) {
    if (!empty_ && Y() + height > bottom_)
        NewPage();
}

void Flow::Skip(double height) {
    if (!empty_)
        used_ = std::min(used_ + height, bottom_ - top_);
}

double Flow::Place(double height) {
    const double at = Y();
    used_ += height;
    empty_ = false;
    return at;
}

double Flow::TopOf(const RowBlock& block) const {
    // Summed from the page's top as the printed report always has, so its positions
    // round as they always did.
    const double at = top_ + used_ + block.Lead;
    return wholeTops_ ? std::nearbyint(at) : at;
}

int Flow::RowsFitting(const RowBlock& block) const {
    if (!(block.RowHeight > 0))
        return block.Rows;
    const double room = bottom_ - TopOf(block) - block.Extra;
    return room < 0 ? -1 : static_cast<int>(std::floor(room / block.RowHeight));
}

bool Flow::Fits(const RowBlock& block) const {
    return TopOf(block) + block.Rows * block.RowHeight + block.Extra <= bottom_;
}

void Flow::Advance(const RowBlock& block) {
    used_ += block.Rows * block.Pitch + block.Extra;
}

std::vector<Run> Flow::PlaceRows(const RowBlock& block, Split split,
                                 const std::function<void()>& onNewPage) {
    std::vector<Run> out;
    const auto breakPage = [&] {
        NewPage();
        if (onNewPage)
            onNewPage();
    };
    bool moved = false;
    int row = 0, left = std::max(block.Rows, 1);
    while (left > 0) {
        const int fit = RowsFitting(block);
        if (fit >= left) {
            out.push_back({page_, TopOf(block), row, left});
            used_ += left * block.Pitch + block.Extra;
            empty_ = false;
            break;
        }
        const int need = split == Split::Keep ? left : 1;
        if (fit < need && !empty_ && out.empty() && !moved) {
            moved = true;
            breakPage();
            continue;
        }
        const int take = std::clamp(fit, 1, left);
        out.push_back({page_, TopOf(block), row, take});
        used_ += take * block.Pitch + block.Extra;
        empty_ = false;
        row += take;
        left -= take;
        breakPage();
    }
    return out;
}

} // namespace PageFlow

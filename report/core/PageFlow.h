#pragma once

#include <functional>
#include <vector>

// Page layout shared by the printed results report and the engineering report: a
// cursor running down the body of one page after another, and blocks of equal rows
// placed at it, kept whole or split between pages at row boundaries.
namespace PageFlow {

// Rows of one block (a wrapped line of text, a table row), all the same height.
struct RowBlock {
    int Rows = 1;
    double RowHeight = 0; // what a row takes below the block's top
    double Pitch = 0;     // how far a row moves the cursor
    double Lead = 0;      // from the cursor to the block's top
    double Extra = 0;     // taken once by every run of rows (a cell's padding)
};

// How a block may be split between pages.
enum class Split {
    Fill, // as many rows as fit here, the rest on the next pages
    Keep, // whole on the next page when this one cannot hold it; split only when no
          // page can
};

// One run of a block's rows on one page.
struct Run {
    int Page = 0;
    double Top = 0;
    int FirstRow = 0;
    int Rows = 0;
};

class Flow {
public:
    // The body of every page runs from `top` to `bottom`; `wholeTops` rounds the tops
    // of runs to whole device pixels (half to even).
    Flow(double top, double bottom, bool wholeTops = false);

    int Page() const { return page_; }
    double Y() const { return top_ + used_; }
    double Room() const { return bottom_ - Y(); }
    double BodyHeight() const { return bottom_ - top_; }
    bool PageEmpty() const { return empty_; }

    void NewPage();
    // Starts a new page unless `height` fits below what this page holds.
    void Ensure(double height);
    // Blank space; none at the top of a page, never past its bottom.
    void Skip(double height);
    // `height` placed whole at the cursor; returns its top.
    double Place(double height);

    // Whether the whole block fits below what this page holds.
    bool Fits(const RowBlock& block) const;
    // Moves the cursor as the whole block would, without breaking the page: for
    // trying whether several blocks fit together.
    void Advance(const RowBlock& block);
    // Places the block; `onNewPage` runs after every page break the block makes (to
    // repeat a table's header). At least one row goes on a page.
    std::vector<Run> PlaceRows(const RowBlock& block, Split split,
                               const std::function<void()>& onNewPage = {});

private:
    double TopOf(const RowBlock& block) const;
    int RowsFitting(const RowBlock& block) const;

    double top_, bottom_;
    bool wholeTops_;
    int page_ = 0;
    double used_ = 0; // below the top of this page
    bool empty_ = true;
};

} // namespace PageFlow

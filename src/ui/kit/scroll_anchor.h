// Keeps a scrolled view's place through a resize: the entry at the top of the view (the card, block
// or row the player was reading there) is at the top again once the view and its content have
// been laid out anew at the new size, however the content reflowed (another column count, texts
// wrapping differently) or was built anew for the new width.
//
// The place is taken just before the scroll area handles its resize, while its content still
// stands as the player saw it: of the shown views in view, the one whose top lies nearest the top
// edge (the block the player brought there; of several columns, the leftmost), looked for inside
// a view taller than the viewport, with how far the edge lies into it. Once the layouts asked for
// by then have been applied, the area is scrolled so that the same share of the entry lies above
// the edge (or the same gap above it). An entry the page built anew for the new width is found by
// its place among the shown children of each view down from the content. A view at its top stays
// there, and a page that scrolls its view itself meanwhile (back to its top as it starts anew) has
// the last word. A resize while the area is hidden is handled when it shows, from the place it was
// left at.
//
// A page that builds its content anew without a resize (a refresh, which every view gets as a sub
// page opens over the tabs and again as it closes) asks for the same: its place is taken before it
// rebuilds and found again in what it built, or, for an area hidden meanwhile (a tab not shown), as
// the area shows again.
#pragma once

class QScrollArea;
class QWidget;

namespace ScrollAnchor {

// Makes `area` keep its place through resizes (a second call changes nothing). The application's
// style does it for every QScrollArea it polishes (ThemedScrollBars::install), so pages need not.
void keep(QScrollArea* area);

// Keeps the place of `area` through the rebuild its page starts now: a content put in the place of
// the one shown, or built anew inside it. Called just before the page rebuilds.
void holdThroughRebuild(QScrollArea* area);

// The entry at the top of `area`'s viewport now, as a resize would take it; nullptr when the area
// has no content or shows its top.
QWidget* entryAtTop(const QScrollArea* area);

}  // namespace ScrollAnchor

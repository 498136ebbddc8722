// The stock outlines the program ships as section database items (the
// folder SECTDB): excavation-size outlines of common tunnel shapes, each half
// from the crown outward, as a user would type them into the outline grids.
// make_sectdb writes them; the program reads the files, never this table.
#ifndef SECTIONS_STOCK_SECTIONS_H
#define SECTIONS_STOCK_SECTIONS_H

#include "TSeg.h"

#include <string>
#include <vector>

struct TStockItem {
    std::string Name;  // one of StockSectItems
    TSegList Left, Right;
};

// The 17 items in catalogue order.
std::vector<TStockItem> StockSectionItems();

#endif

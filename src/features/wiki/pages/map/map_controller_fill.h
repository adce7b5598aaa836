// Fills a map controller from a "maps" row as the map page does before every build of its body:
// the map's atlas, the page's scale limits (0.5 to 2.0), one layer per floor and one marker per
// marker row, coloured by the game's colour table.
#pragma once

class DataTDRow;
class MapController;

void fillMapController(MapController& controller, const DataTDRow& mapRow);

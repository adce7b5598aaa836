/*
 * Gives the general list its localised wiki title, with "百科" as the fallback.
 */
#include "domain/wiki/lists/general_wiki_list_delegate.h"

#include "domain/gamedata/local.h"

std::string GeneralWikiListDelegate::title() const {
  return Local::tr("loc_qyrn_wiki", {.def = "百科"});
}

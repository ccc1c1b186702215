/*
 * Holds one program-wide set of links, replaced whole by each setCatalogueLinks() call.
 */
#include "catalogue/CatalogueLinks.h"

namespace {
CatalogueLinks& links()
{
    static CatalogueLinks l;
    return l;
}
} // namespace

void setCatalogueLinks(CatalogueLinks l)
{
    links() = std::move(l);
}

const CatalogueLinks& catalogueLinks()
{
    return links();
}

/*
 * The edition unit that answers no to the remote-site question.
 */
#include "common/Edition.h"

bool Arv::isRemoteSiteEdition()
{
    return false;
}

/*
 * Keeps one program-wide set of window callbacks, replaced as a whole and read by reference.
 */
#include "registration/RegistrationLinks.h"

namespace {
RegistrationLinks& links()
{
    static RegistrationLinks l;
    return l;
}
} // namespace

void setRegistrationLinks(RegistrationLinks l)
{
    links() = std::move(l);
}

const RegistrationLinks& registrationLinks()
{
    return links();
}

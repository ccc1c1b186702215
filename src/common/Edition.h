#pragma once

namespace Arv {

// True in the remote-site edition, which works on a downloaded copy of the head office's data.
// Fixed at build time: ArvFloor links exactly one of the two edition units.
bool isRemoteSiteEdition();

} // namespace Arv

// WebLinkOpener: opens a web page with the desktop's document opener, without a shell, so the link
// reaches the opener as one argument whatever characters it holds.
#pragma once

#include <sys/types.h>

#include "TextUtils.h"

// Starts the opener with the link; returns its process id, or -1 when it could not be started
// (no opener installed): that is not an error, the page simply does not open.
pid_t openWebLink(const UString& link);

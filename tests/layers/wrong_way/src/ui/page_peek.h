// A window kit header that reaches up into a page: the layer check must
// refuse it.
#include "status/panel_page.h"

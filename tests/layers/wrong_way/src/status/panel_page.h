// A page that includes the kit below it: allowed.
#include "ui/window_record.h"

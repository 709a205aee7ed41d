#include "ExportTools.h"

/*
 * Holds the two static pickers, empty until the program assigns them.
 */
#include "TElementPickers.h"

TElementPickers::TPagePicker TElementPickers::PickPage;
TElementPickers::TFilePicker TElementPickers::PickFile;

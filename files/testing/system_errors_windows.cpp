#include <windows.h>

#include "files/testing/system_errors.h"

namespace zantrel::testing {

// A folder cannot be opened as a file, and the system says so as it says it of a read-only file.
const SystemErrors kSystemErrors{ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                                 ERROR_ACCESS_DENIED};

}  // namespace zantrel::testing

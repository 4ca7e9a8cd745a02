/*
 * The errno codes of the failures that tests provoke, on POSIX systems.
 */
#include <cerrno>

#include "files/testing/system_errors.h"

namespace zantrel::testing {

const SystemErrors kSystemErrors{ENOENT, ENOENT, EISDIR, EACCES};

}  // namespace zantrel::testing

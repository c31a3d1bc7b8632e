/*
 * Sorts errno values into the coarse ErrorCode set and keeps the raw number beside the code, since
 * several errnos share one.
 */
#include "Result.h"

#include <cerrno>

Error Error::fromErrno(int errnoValue, std::string context)
{
    ErrorCode code = ErrorCode::io;
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR: code = ErrorCode::notFound; break;
    case EACCES:
    case EPERM: code = ErrorCode::permissionDenied; break;
    case ETIMEDOUT: code = ErrorCode::timedOut; break;
    case ENOSYS:
    case EOPNOTSUPP: code = ErrorCode::unavailable; break;
    case EFBIG:
    case ENAMETOOLONG: code = ErrorCode::tooLarge; break;
    // Other values, 0 included, stay io.
    default: break;
    }
    return Error{code, errnoValue, std::move(context)};
}

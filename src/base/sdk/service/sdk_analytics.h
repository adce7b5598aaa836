// Start of the usage analytics.
#pragma once

#include <QtCore/QFuture>

namespace sdk {

// Initialises the analytics service with the two platform keys of the build settings and switches
// on automatic page collection; prints "初始化成功 = " and the result. Where the service is not
// supported (this desktop build) both calls yield false and nothing is collected. Callers need
// not wait.
QFuture<void> initUMeng();

}  // namespace sdk

// Posts every error of the log to the game services. The first exception is a crash: it is posted, and the game quits.
#pragma once

namespace Mevo::ExceptionReporter {

/// Repeated calls leave one registration.
void Init();

} // namespace Mevo::ExceptionReporter

// Self_Test_Method: the device runs its self test (command 41), is given 15
// seconds, and its additional status (command 48) is read until it no
// longer answers busy, at most five times. Its texts are English literals
// handed straight to the prompts.
//
// The test is told passed only when command 41 answered 0 and the last
// command 48 answered 0, or one of its warnings: 8 (an update in progress)
// and 14 (status bytes mismatch) still hand over the status bytes, so the
// read has been made. A device that refused the test, or whose status read
// failed (5, 6, 16, or any code the command does not know), has not passed
// it. A last 48 that failed has its code shown; a refused 41 was shown when
// it came; a warning is not shown.
#include "methods/frame.h"
#include "shell/builders.h"

namespace palomet {
namespace {

using namespace methods;

constexpr Local kLocals[] = {
    Long(u"number_of_retries"),
    CharArray(u"status", 3),
    CharArray(u"xmtr_status", 25),
};
constexpr auto number_of_retries = LongIn(kLocals, u"number_of_retries");
constexpr auto status = CharIn(kLocals, u"status");
constexpr auto xmtr_status = CharIn(kLocals, u"xmtr_status");

constexpr BYTE kBusy = 32;
constexpr BYTE kUpdateInProgress = 8;
constexpr BYTE kStatusBytesMismatch = 14;
// The count before it is raised may reach this: five reads at most.
constexpr LONG kLastRetry = 4;

HRESULT Body(Frame& f) {
  RUN(f.SetMaskAction());
  f[number_of_retries] = 0;
  RUN(f.Acknowledge(u"About to perform self test", kNoIds));
  RUN(f.Send(41, status));
  bool tested = false;
  RUN(f.CodeIs(status, {0}, &tested));
  if (!tested) RUN(f.DisplayResponseStatus(41, status));  // the method goes on
  RUN(f.Delay(15, u"Performing self test", kNoIds));
  bool busy = false;
  for (;;) {
    RUN(f.GetMoreStatus(status, xmtr_status));
    const LONG noted = f[number_of_retries]++;
    RUN(f.CodeIs(status, {kBusy}, &busy));
    if (!busy || noted >= kLastRetry) break;
  }
  RUN(f.CodeIs(status, {kBusy}, &busy));
  if (busy) return f.PutMessage(u"Aborting test. Device may be stuck in self test", kNoIds);
  bool read = false;
  RUN(f.CodeIs(status, {0, kUpdateInProgress, kStatusBytesMismatch}, &read));
  if (!read) return f.DisplayResponseStatus(48, status);
  if (!tested) return S_OK;
  return f.Acknowledge(u"Self test passed", kNoIds);
}

}  // namespace

PALOMET_METHOD_BODY(Self_Test_Method, kLocals, Body)

}  // namespace palomet

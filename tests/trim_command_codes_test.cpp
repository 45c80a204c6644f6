// The trim and self-test bodies send their commands by number and branch on
// response codes that the kernel shows from the commands' own records: each
// such code stands in the built command of that number, with its type.
#include <string>

#include "support.h"

namespace {

using standin::Json;

enum Type { kSuccess = 0, kDataEntryWarning, kMiscWarning, kDataEntryError, kModeError, kProcessError, kMiscError };

struct Code {
  const char16_t* command;
  int number;
  int code;
  Type type;
  const char* text;  // the default section of its description
};

const Code kCodes[] = {
    // the loop trim: 0 goes on, 3 and 4 of 45 and 46 ask for the reading again
    {u"enter_exit_fixed_pv_current_mode", 40, 0, kSuccess, "No specific error"},
    {u"enter_exit_fixed_pv_current_mode", 40, 3, kDataEntryError, "Value was too high"},
    {u"enter_exit_fixed_pv_current_mode", 40, 4, kDataEntryError, "Value was too low"},
    {u"trim_pv_current_dac_zero", 45, 0, kSuccess, "No specific error"},
    {u"trim_pv_current_dac_zero", 45, 3, kDataEntryError, "Value was too high"},
    {u"trim_pv_current_dac_zero", 45, 4, kDataEntryError, "Value was too low"},
    {u"trim_pv_current_dac_gain", 46, 0, kSuccess, "No specific error"},
    {u"trim_pv_current_dac_gain", 46, 3, kDataEntryError, "Value was too high"},
    {u"trim_pv_current_dac_gain", 46, 4, kDataEntryError, "Value was too low"},
    // the self test
    {u"perform_transmitter_self_test", 41, 0, kSuccess, "No specific error"},
    {u"perform_transmitter_self_test", 41, 6, kMiscError, "Field device specific error"},
    {u"perform_transmitter_self_test", 41, 16, kModeError, "Access restricted"},
    {u"read_additional_device_status", 48, 0, kSuccess, "No specific error"},
    // the zero trim: 9 and 10 offer to try again
    {u"set_pv_zero", 43, 0, kSuccess, "No specific error"},
    {u"set_pv_zero", 43, 6, kMiscError, "Field device specific error"},
    {u"set_pv_zero", 43, 7, kModeError, "In write protect mode"},
    {u"set_pv_zero", 43, 9, kProcessError, "Applied process too high"},
    {u"set_pv_zero", 43, 10, kProcessError, "Applied process too low"},
    {u"set_pv_zero", 43, 16, kModeError, "Access restricted"},
    // the device-variable trim and its reset: 17 and 19 of 81 choose again,
    // 3, 4, 9 and 10 of 82 repeat the point
    {u"read_device_variable_trim_point", 80, 0, kSuccess, "No specific error"},
    {u"read_device_variable_trim_point", 80, 5, kDataEntryError, "Too few data bytes received"},
    {u"read_device_variable_trim_point", 80, 17, kDataEntryError, "Invalid field device variable code"},
    {u"read_device_variable_trim_point", 80, 19, kDataEntryError, "Device variable not allowed"},
    {u"read_device_variable_trim_point", 80, 32, kModeError, "Busy"},
    {u"read_device_variable_trim_guidelines", 81, 0, kSuccess, "No specific error"},
    {u"read_device_variable_trim_guidelines", 81, 5, kDataEntryError, "Too few data bytes received"},
    {u"read_device_variable_trim_guidelines", 81, 17, kDataEntryError, "Invalid field device variable code"},
    {u"read_device_variable_trim_guidelines", 81, 19, kDataEntryError, "Device variable not allowed"},
    {u"read_device_variable_trim_guidelines", 81, 32, kModeError, "Busy"},
    {u"write_device_variable_trim_point", 82, 0, kSuccess, "No specific error"},
    {u"write_device_variable_trim_point", 82, 3, kDataEntryError, "Value was too high"},
    {u"write_device_variable_trim_point", 82, 4, kDataEntryError, "Value was too low"},
    {u"write_device_variable_trim_point", 82, 9, kProcessError, "Applied process too high"},
    {u"write_device_variable_trim_point", 82, 10, kProcessError, "Applied process too low"},
    {u"reset_device_variable_trim", 83, 0, kSuccess, "No specific error"},
    {u"reset_device_variable_trim", 83, 2, kDataEntryError, "Invalid selection"},
    {u"reset_device_variable_trim", 83, 5, kDataEntryError, "Too few data bytes received"},
    {u"reset_device_variable_trim", 83, 7, kModeError, "In write protect mode"},
    {u"reset_device_variable_trim", 83, 16, kModeError, "Access restricted"},
    {u"reset_device_variable_trim", 83, 17, kDataEntryError, "Invalid field device variable code"},
    {u"reset_device_variable_trim", 83, 19, kDataEntryError, "Device variable not allowed"},
    {u"reset_device_variable_trim", 83, 32, kModeError, "Busy"},
    {u"reset_device_variable_trim", 83, 33, kModeError, "Delayed response initiated"},
    {u"reset_device_variable_trim", 83, 34, kModeError, "Delayed response running"},
    {u"reset_device_variable_trim", 83, 35, kModeError, "Delayed response dead"},
    {u"reset_device_variable_trim", 83, 36, kModeError, "Delayed response conflict"},
};

class TrimCommandCodes : public ::testing::Test {
 protected:
  void SetUp() override { k_.RegisterAll(); }

  // The built command's number and its response code of that value (null
  // when it has none).
  Json CodeOf(const char16_t* command, int code, int* number) {
    EXPECT_EQ(k_.Build(command, kernel::kCommand), S_OK);
    const Json state = k_.Describe(command, kernel::kCommand);
    *number = state.value("Number", -1);
    for (const Json& c : state["ResponseCodes"])
      if (c["Code"] == code) return c;
    return nullptr;
  }

  support::Kernel k_;
};

TEST_F(TrimCommandCodes, EachCodeTheBodiesMeetStandsInItsCommand) {
  for (const Code& c : kCodes) {
    SCOPED_TRACE(com::ToUtf8(c.command) + " " + std::to_string(c.code));
    int number = 0;
    const Json code = CodeOf(c.command, c.code, &number);
    EXPECT_EQ(number, c.number);
    ASSERT_TRUE(code.is_object());
    EXPECT_EQ(code["Type"], static_cast<int>(c.type));
    const std::string text = code["Description"];
    EXPECT_EQ(text.substr(0, text.find('|')), c.text);
  }
}

// The self test waits while the device answers 32; command 48 does not list
// it: "busy" is the device's own answer, shown by no response status.
TEST_F(TrimCommandCodes, BusyIsNoCodeOfTheStatusRead) {
  int number = 0;
  EXPECT_EQ(CodeOf(u"read_additional_device_status", 32, &number), Json(nullptr));
  EXPECT_EQ(number, 48);
}

}  // namespace

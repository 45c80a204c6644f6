// The device-specific and transmitter-specific status bytes: eight bits of
// status class 5 each, texts numbered by group and byte.
#include <string>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using calls::Lines;
using standin::Json;

// The texts of device_specific_status_0, section by section, as the DD
// gives them.
const std::vector<std::string> kLabel0 = {"Status group 0", "|fr|Groupe ?tats 0", "|de|Zustandsgruppe 0",
                                          "|kt|sute-tasu guru-pu0"};
// Every section's first number is the byte number 1, so Numbered(kHelp1, 3) gives "Byte 3-" in
// each section.
const std::vector<std::string> kHelp1 = {
    "Field Device Specific Status Byte 1- Data that has Field Device status information relating to: failures / "
    "warnings / status of process's.",
    "|fr|Octet d'?tat d'instrument 1- Octet contenant des informations d'?tat relatives ? des d?faillances / des "
    "avertissements / des proc?d?s.",
    "|de|Feldger?tspezifischer Zustand Byte 1- Daten ?ber feldger?tespezifische Informationen wie: Ausfall / "
    "Warnungen / Proze?zustand.",
    "|kt|fwi-rudodebaisu supesifwiltuku sute-tasu baito 1 - kosyou / keikoku / purosesuno sute-tasuni kannrennsuru "
    "fwi-rudodebaisu zyouhouno de-tadesu."};
// Bit b of group 0: b = 3 gives "Fld dev stat0-3". Numbered later swaps the leading 0 for the
// group, so group 24, bit 8 becomes "Fld dev stat24-8".
std::vector<std::string> Bit0(int b) {
  const std::string n = "0-" + std::to_string(b);
  return {"Fld dev stat" + n, "|fr|Etat instr " + n, "|de|Feldg. Stat." + n, "|kt|fwi-rudodebaisu sute-tasu" + n};
}

// Sections carry their own language markers, so they join with no separator into the single traced
// text.
std::string Joined(const std::vector<std::string>& sections) {
  std::string out;
  for (const auto& s : sections) out += s;
  return out;
}

// The sections with their first number (the group or byte number) replaced.
std::string Numbered(const std::vector<std::string>& sections, int number) {
  // Each section is taken by value, so replace leaves the input intact. Every section must contain
  // a digit. For "Fld dev stat0-3" and 24, at is 12 and end is 13, giving "Fld dev stat24-3". When
  // the digits end the string, as in "Zustandsgruppe 0", end is npos and the run is replaced up to
  // the end.
  std::string out;
  for (std::string s : sections) {
    const size_t at = s.find_first_of("0123456789");
    const size_t end = s.find_first_not_of("0123456789", at);
    out += s.replace(at, (end == std::string::npos ? s.size() : end) - at, std::to_string(number));
  }
  return out;
}

Lines Bits(int group) {
  Lines out;
  // Masks run 1, 2, 4 … 128 for b = 1 to 8, each bit with status class 5.
  for (int b = 1; b <= 8; ++b) calls::Append(out, calls::StatusBit(1 << (b - 1), Numbered(Bit0(b), group), {5}));
  return out;
}

// SetUp registers variables only and then clears the trace, so each test's trace begins with its
// own build.
class StatusBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    k_.ClearTrace();
  }
  support::Kernel k_;
};

// Label, help, classes 8, 10, 9, handling Read, type and eight bits.
TEST_F(StatusBytes, DeviceByteTrace) {
  ASSERT_EQ(k_.BuildVar(u"device_specific_status_0"), S_OK);
  // Classes are traced as 8, 10, 9 in that order; handling is read without write; the bit head's
  // 128 is the largest of the eight masks.
  EXPECT_EQ(k_.Trace(), calls::Concat({calls::Label(Joined(kLabel0)), calls::Help(Joined(kHelp1)),
                                       calls::ClassStep({8, 10, 9}), calls::HandlingStep(true, false),
                                       calls::BitHead(1, 128), Bits(0)}));
}

// Help, label, handling, classes, type: the help of device byte 0, the label
// and bits of device byte 1.
TEST_F(StatusBytes, TransmitterByteTrace) {
  ASSERT_EQ(k_.BuildVar(u"xmtr_specific_status_0"), S_OK);
  // The transmitter order differs: help before label, handling before classes. The help is the
  // device byte 0 text (number 1), and the label and bits use group 1.
  EXPECT_EQ(k_.Trace(), calls::Concat({calls::Help(Joined(kHelp1)), calls::Label(Numbered(kLabel0, 1)),
                                       calls::HandlingStep(true, false), calls::ClassStep({8, 10, 9}),
                                       calls::BitHead(1, 128), Bits(1)}));
  // Cleared so device1 holds only the calls of device_specific_status_1.
  k_.ClearTrace();
  ASSERT_EQ(k_.BuildVar(u"device_specific_status_1"), S_OK);
  const Lines device1 = k_.Trace();
  // Filtered to labels and bit descriptions, device byte 1 must show the same label and bits as
  // transmitter byte 0.
  EXPECT_EQ(support::Only(device1, {"IVarAttrs.Label", "IBitEnumValue.Description"}),
            (calls::Concat({calls::Label(Numbered(kLabel0, 1)),
                            support::Only(Bits(1), {"IBitEnumValue.Description"})})));
}

// For device bytes helpNumber is group + 1; for transmitter bytes it equals the group, e.g.
// xmtr_specific_status_5 has group 6 and help 6.
struct Byte {
  const char16_t* name;
  int group;       // in the label and the bits
  int helpNumber;  // in the help
};

// Device bytes 0 to 5 and 14 to 24 and transmitter bytes 0 to 5; device bytes 6 to 13 are left
// out, as the last test shows.
const Byte kBytes[] = {
    {u"device_specific_status_0", 0, 1},   {u"device_specific_status_1", 1, 2},
    {u"device_specific_status_2", 2, 3},   {u"device_specific_status_3", 3, 4},
    {u"device_specific_status_4", 4, 5},   {u"device_specific_status_5", 5, 6},
    {u"device_specific_status_14", 14, 15}, {u"device_specific_status_15", 15, 16},
    {u"device_specific_status_16", 16, 17}, {u"device_specific_status_17", 17, 18},
    {u"device_specific_status_18", 18, 19}, {u"device_specific_status_19", 19, 20},
    {u"device_specific_status_20", 20, 21}, {u"device_specific_status_21", 21, 22},
    {u"device_specific_status_22", 22, 23}, {u"device_specific_status_23", 23, 24},
    {u"device_specific_status_24", 24, 25}, {u"xmtr_specific_status_0", 1, 1},
    {u"xmtr_specific_status_1", 2, 2},     {u"xmtr_specific_status_2", 3, 3},
    {u"xmtr_specific_status_3", 4, 4},     {u"xmtr_specific_status_4", 5, 5},
    {u"xmtr_specific_status_5", 6, 6},
};

// The Describe form of the bits traced by Bits: the same masks and descriptions, empty help, null
// reference and class flags, status flag 5 and no output classes.
Json BitsState(int group) {
  Json bits = Json::array();
  for (int b = 1; b <= 8; ++b)
    bits.push_back({{"Mask", 1 << (b - 1)},
                    {"Description", Numbered(Bit0(b), group)},
                    {"Help", ""},
                    {"Reference", nullptr},
                    {"ClassFlags", nullptr},
                    {"StatusClasses", {{"Flags", {5}}, {"OutputClasses", Json::array()}}}});
  return bits;
}

TEST_F(StatusBytes, FinalStateOfEveryByte) {
  // All bytes are built on the same kernel, each on its own registered object; SCOPED_TRACE names
  // the failing byte.
  for (const Byte& b : kBytes) {
    SCOPED_TRACE(com::ToUtf8(b.name));
    ASSERT_EQ(k_.BuildVar(b.name), S_OK);
    const Json state = k_.Describe(b.name);
    EXPECT_EQ(state["Label"], Numbered(kLabel0, b.group));
    EXPECT_EQ(state["Help"], Numbered(kHelp1, b.helpNumber));
    // The state lists 8, 9, 10 although the class step traced 8, 10, 9.
    EXPECT_EQ(state["ClassFlags"], Json::array({8, 9, 10}));
    EXPECT_EQ(state["Handling"], Json({{"Write", false}, {"Read", true}}));
    EXPECT_EQ(state["Type"], Json({{"TypeCode", 5}, {"Size", 1}, {"LargestBitMask", 128},
                                   {"BitEnumValues", BitsState(b.group)}}));
  }
}

// The texts that the DD quotes for single bytes, literally.
TEST_F(StatusBytes, QuotedTexts) {
  for (const char16_t* name : {u"device_specific_status_14", u"device_specific_status_24", u"xmtr_specific_status_0",
                               u"xmtr_specific_status_5"})
    ASSERT_EQ(k_.BuildVar(name), S_OK);
  const Json d14 = k_.Describe(u"device_specific_status_14");
  // The first 15 characters are exactly "Status group 14", the English section's label.
  EXPECT_EQ(d14["Label"].get<std::string>().substr(0, 15), "Status group 14");
  // rfind(prefix, 0) == 0 is a starts-with test; the help number is 15, one more than group 14.
  EXPECT_EQ(d14["Help"].get<std::string>().rfind("Field Device Specific Status Byte 15- Data", 0), 0u);
  EXPECT_NE(d14["Help"].get<std::string>().find("|kt|fwi-rudodebaisu supesifwiltuku sute-tasu baito 15 - kosyou"),
            std::string::npos);

  const Json d24 = k_.Describe(u"device_specific_status_24");
  EXPECT_EQ(d24["Label"], "Status group 24|fr|Groupe ?tats 24|de|Zustandsgruppe 24|kt|sute-tasu guru-pu24");
  EXPECT_EQ(d24["Help"].get<std::string>().rfind(
                "Field Device Specific Status Byte 25- Data that has Field Device status information relating to", 0),
            0u);
  EXPECT_EQ(d24["Type"]["BitEnumValues"][7]["Mask"], 128);
  EXPECT_EQ(d24["Type"]["BitEnumValues"][7]["Description"],
            "Fld dev stat24-8|fr|Etat instr 24-8|de|Feldg. Stat.24-8|kt|fwi-rudodebaisu sute-tasu24-8");

  const Json x0 = k_.Describe(u"xmtr_specific_status_0");
  EXPECT_EQ(x0["Help"], Joined(kHelp1));
  EXPECT_EQ(x0["Label"], "Status group 1|fr|Groupe ?tats 1|de|Zustandsgruppe 1|kt|sute-tasu guru-pu1");

  const Json x5 = k_.Describe(u"xmtr_specific_status_5");
  EXPECT_EQ(x5["Label"], "Status group 6|fr|Groupe ?tats 6|de|Zustandsgruppe 6|kt|sute-tasu guru-pu6");
  // The part before "|fr|" is the English section alone.
  EXPECT_EQ(x5["Help"].get<std::string>().substr(0, x5["Help"].get<std::string>().find("|fr|")),
            "Field Device Specific Status Byte 6- Data that has Field Device status information relating to: "
            "failures / warnings / status of process's.");
  const Json& bits = x5["Type"]["BitEnumValues"];
  ASSERT_EQ(bits.size(), 8u);
  // "Fld dev stat" is 12 characters, so 15 characters take in "6-1".
  EXPECT_EQ(bits[0]["Description"].get<std::string>().substr(0, 15), "Fld dev stat6-1");
  EXPECT_EQ(bits[7]["Description"].get<std::string>().substr(0, 15), "Fld dev stat6-8");
}

TEST_F(StatusBytes, FailureAtTheFifthBitKeepsFourBits) {
  // Fails the fifth "new BitEnumValue" call, after four bits have been added.
  k_.Rec().Inject({5, "new BitEnumValue", E_OUTOFMEMORY});
  EXPECT_EQ(k_.BuildVar(u"device_specific_status_3"), E_OUTOFMEMORY);
  // A failed build still leaves what it set before the fault: the label, the class flags and four
  // bits.
  const Json state = k_.Describe(u"device_specific_status_3");
  EXPECT_EQ(state["Label"], Numbered(kLabel0, 3));
  EXPECT_EQ(state["ClassFlags"], Json::array({8, 9, 10}));
  Json four = BitsState(3);
  // Keeps elements 0 to 3, the bits with masks 1, 2, 4 and 8.
  four.erase(four.begin() + 4, four.end());
  EXPECT_EQ(state["Type"]["BitEnumValues"], four);
}

TEST_F(StatusBytes, FailingTransmitterLabelKeepsTheHelp) {
  // The transmitter order sets help before label, so failing the first label call keeps the help;
  // no handling, class or bit call follows.
  k_.Rec().Inject({1, "IVarAttrs.Label", E_FAIL});
  EXPECT_EQ(k_.BuildVar(u"xmtr_specific_status_2"), E_FAIL);
  const Json state = k_.Describe(u"xmtr_specific_status_2");
  EXPECT_EQ(state["Help"], Numbered(kHelp1, 3));
  EXPECT_FALSE(state.contains("Label"));
  EXPECT_FALSE(state.contains("ClassFlags"));
  EXPECT_FALSE(state.contains("Handling"));
  EXPECT_EQ(support::Only(k_.Trace(), {"new BitEnumValue", "IVarAttrs.Handling", "IVarClassFlags"}), Lines{});
}

TEST_F(StatusBytes, PresetFlagsAreCleared) {
  for (const char16_t* name : {u"device_specific_status_2", u"xmtr_specific_status_2"}) {
    SCOPED_TRACE(com::ToUtf8(name));
    com::Ptr<IVarAttrs> attrs = k_.Var(name);
    // A write-only handling and classes 0, 4 and 12 are preset; the build must replace both with
    // its own values.
    LONG write = kernel::kWrite;
    ASSERT_EQ(attrs->put_Handling(&write, VARIANT_TRUE), S_OK);
    com::Ptr<IVarClassFlags> flags;
    ASSERT_EQ(attrs->get_ClassFlags(flags.put()), S_OK);
    for (LONG c : {0, 4, 12}) ASSERT_EQ(flags->put_Flag(&c, VARIANT_TRUE), S_OK);
    ASSERT_EQ(k_.BuildVar(name), S_OK);
    const Json state = k_.Describe(name);
    EXPECT_EQ(state["ClassFlags"], Json::array({8, 9, 10}));
    EXPECT_EQ(state["Handling"], Json({{"Write", false}, {"Read", true}}));
  }
}

// There are no device-specific bytes 6 to 13: their names are registered as
// nothing and build nothing.
TEST_F(StatusBytes, BytesSixToThirteenAreUnknown) {
  for (int n = 6; n <= 13; ++n) {
    // Builds the names device_specific_status_6 through device_specific_status_13.
    const std::u16string name = u"device_specific_status_" + com::FromUtf8(std::to_string(n)).value();
    SCOPED_TRACE(n);
    // Registration made no object for these names.
    EXPECT_FALSE(k_.Attrs(name));
    com::Ptr<IDispatch> fresh = k_.env().NewAttrs(kernel::kVariable);
    k_.ClearTrace();
    com::Ptr<IUnknown> obj, result;
    // A fresh object of the variable kind stands in, since none is registered.
    EXPECT_EQ(k_.BuildOn(fresh, name, kernel::kVariable, &obj, &result), S_OK);
    // Obj afterwards is still the fresh object, and the empty trace shows that no kernel call was
    // made.
    EXPECT_EQ(obj.get(), static_cast<IUnknown*>(fresh.get()));
    EXPECT_EQ(k_.Trace(), Lines{});
  }
}

}  // namespace

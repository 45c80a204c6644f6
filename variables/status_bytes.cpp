// The device-specific and transmitter-specific status bytes: bit-enumerated
// variables of one byte whose eight bits all belong to status class 5. Each
// byte is one record of a template laid out at compile time from three
// numbers: the group that its label and bit texts carry, the number that its
// help carries, and the order of its steps. The device-specific bytes put
// their label first, the transmitter-specific ones their help.
#include <array>
#include <cstddef>
#include <string_view>

#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {
namespace {

using namespace vars;

// The texts, each as stored with its language sections; '#' stands for a
// number in decimal, '*' for the bit number (1 to 8).
constexpr std::u16string_view kLabel =
    u"Status group #" u"|fr|Groupe ?tats #" u"|de|Zustandsgruppe #" u"|kt|sute-tasu guru-pu#";
constexpr std::u16string_view kHelp =
    u"Field Device Specific Status Byte #- Data that has Field Device status information relating to: failures "
    u"/ warnings / status of process's."
    u"|fr|Octet d'?tat d'instrument #- Octet contenant des informations d'?tat relatives ? des d?faillances / des "
    u"avertissements / des proc?d?s."
    u"|de|Feldger?tspezifischer Zustand Byte #- Daten ?ber feldger?tespezifische Informationen wie: Ausfall / "
    u"Warnungen / Proze?zustand."
    u"|kt|fwi-rudodebaisu supesifwiltuku sute-tasu baito # - kosyou / keikoku / purosesuno sute-tasuni "
    u"kannrennsuru fwi-rudodebaisu zyouhouno de-tadesu.";
constexpr std::u16string_view kBit =
    u"Fld dev stat#-*" u"|fr|Etat instr #-*" u"|de|Feldg. Stat.#-*" u"|kt|fwi-rudodebaisu sute-tasu#-*";

constexpr std::size_t Digits(int number) {
  std::size_t n = 1;
  for (; number >= 10; number /= 10) ++n;
  return n;
}

constexpr std::size_t Length(std::u16string_view pattern, int number) {
  std::size_t n = 0;
  for (char16_t c : pattern) n += c == u'#' ? Digits(number) : 1;
  return n;
}

// The pattern with the numbers put in, ending in a NUL.
template <std::size_t N>
constexpr std::array<char16_t, N + 1> Fill(std::u16string_view pattern, int number, int bit) {
  std::array<char16_t, N + 1> out{};
  std::size_t at = 0;
  for (char16_t c : pattern) {
    if (c == u'#') {
      at += Digits(number);
      for (int n = number, i = 1; i <= static_cast<int>(Digits(number)); ++i, n /= 10)
        out[at - static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + n % 10);
    } else if (c == u'*') {
      out[at++] = static_cast<char16_t>(u'0' + bit);
    } else {
      out[at++] = c;
    }
  }
  return out;
}

constexpr signed char kStatusClass = 5;
constexpr LONG kLargestMask = 128;

enum class Order { kDevice, kTransmitter };

// One status byte: the label and bits of group `Group`, the help of number
// `HelpNumber`, its steps in the order of its family.
template <int Group, int HelpNumber, Order O>
struct StatusByte {
  static constexpr auto label = Fill<Length(kLabel, Group)>(kLabel, Group, 0);
  static constexpr auto help = Fill<Length(kHelp, HelpNumber)>(kHelp, HelpNumber, 0);

  using BitText = std::array<char16_t, Length(kBit, Group) + 1>;
  static constexpr std::array<BitText, 8> bitTexts = [] {
    std::array<BitText, 8> out{};
    for (int b = 1; b <= 8; ++b) out[static_cast<std::size_t>(b - 1)] = Fill<Length(kBit, Group)>(kBit, Group, b);
    return out;
  }();
  // Bit b (1 to 8) has the mask 2 to the power b - 1.
  static constexpr std::array<BitEntry, 8> bits = [] {
    std::array<BitEntry, 8> out{};
    for (std::size_t i = 0; i < 8; ++i) out[i] = StatusBit(LONG{1} << i, bitTexts[i].data(), kStatusClass);
    return out;
  }();

  static constexpr Step kType = BitEnumerated(1, kLargestMask, bits);
  static constexpr Step kClasses = Class(8, kernel::kClassDiagnostic, kernel::kClassDynamic);
  static constexpr Step kHandling = Handle(Handling::kRead);
  static constexpr std::array<Step, 5> record =
      O == Order::kDevice
          ? std::array<Step, 5>{Label(label.data()), Help(help.data()), kClasses, kHandling, kType}
          : std::array<Step, 5>{Help(help.data()), Label(label.data()), kHandling, kClasses, kType};
};

}  // namespace

// item, group (label and bits), help number, order
#define PALOMET_STATUS_BYTE(name, group, helpNumber, order)                                                  \
  HRESULT ComputeVar_##name(IKernel* Kernel, IComponentModel* ComponentModel, IVarAttrs** Obj,               \
                            IVarAttrs** result) {                                                            \
    return BuildVariable(StatusByte<group, helpNumber, Order::order>::record, Kernel, ComponentModel, Obj,   \
                         result);                                                                            \
  }

PALOMET_STATUS_BYTE(device_specific_status_0, 0, 1, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_1, 1, 2, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_2, 2, 3, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_3, 3, 4, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_4, 4, 5, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_5, 5, 6, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_14, 14, 15, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_15, 15, 16, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_16, 16, 17, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_17, 17, 18, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_18, 18, 19, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_19, 19, 20, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_20, 20, 21, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_21, 21, 22, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_22, 22, 23, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_23, 23, 24, kDevice)
PALOMET_STATUS_BYTE(device_specific_status_24, 24, 25, kDevice)
// A transmitter-specific byte N carries group N + 1 and the help of number N + 1.
PALOMET_STATUS_BYTE(xmtr_specific_status_0, 1, 1, kTransmitter)
PALOMET_STATUS_BYTE(xmtr_specific_status_1, 2, 2, kTransmitter)
PALOMET_STATUS_BYTE(xmtr_specific_status_2, 3, 3, kTransmitter)
PALOMET_STATUS_BYTE(xmtr_specific_status_3, 4, 4, kTransmitter)
PALOMET_STATUS_BYTE(xmtr_specific_status_4, 5, 5, kTransmitter)
PALOMET_STATUS_BYTE(xmtr_specific_status_5, 6, 6, kTransmitter)

#undef PALOMET_STATUS_BYTE

}  // namespace palomet

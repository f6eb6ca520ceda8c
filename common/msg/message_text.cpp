/*
 * Messages become one-line text through a protobuf printer that is built once for each message
 * type and cached. While it is built, the type's fields are walked recursively, and those whose
 * name and type mark a secret get a value printer that writes a fixed mask in place of the value.
 * The deferred variant runs the same path later, from a stored handle.
 */
#include "common/msg/message_text.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>

#include "common/log/norva_log.h"

namespace norva::pylon::utils {
namespace gp = google::protobuf;

namespace {

// Prints every value of a secret field as "***", whatever its type.
class MaskedValuePrinter : public gp::TextFormat::FastFieldValuePrinter
{
public:
    void PrintBool(bool, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintInt32(int32_t, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintUInt32(uint32_t, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintInt64(int64_t, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintUInt64(uint64_t, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintFloat(float, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintDouble(double, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintString(const std::string&, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintBytes(const std::string&, gp::TextFormat::BaseTextGenerator* out) const override { mask(out); }
    void PrintEnum(int32_t, const std::string&, gp::TextFormat::BaseTextGenerator* out) const override
    {
        mask(out);
    }

private:
    static void mask(gp::TextFormat::BaseTextGenerator* out) { out->PrintLiteral("\"***\""); }
};

std::string lowerCase(const std::string& text)
{
    std::string lower(text);
    // tolower needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void registerSecretFields(const gp::Descriptor* descriptor, gp::TextFormat::Printer* printer,
                          std::set<const gp::Descriptor*>* visited)
{
    // Message types can contain themselves or each other, so a type already seen ends the
    // recursion. Registration is by field descriptor, which makes one visit per type enough for
    // every depth.
    if (!visited->insert(descriptor).second) {
        return;
    }
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const gp::FieldDescriptor* field = descriptor->field(i);
        if (isSecretField(field)) {
            // The printer takes ownership of the value printer once registration succeeds.
            printer->RegisterFieldValuePrinter(field, new MaskedValuePrinter());
        } else if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            registerSecretFields(field->message_type(), printer, visited);
        }
    }
}

// One printer per message type, built on first use; printing with a const printer is safe
// from several threads.
const gp::TextFormat::Printer& printerFor(const gp::Descriptor* descriptor)
{
    static std::mutex mutex;
    static std::map<const gp::Descriptor*, std::unique_ptr<gp::TextFormat::Printer>> printers;
    // The lock covers lookup and building alike, so two threads can't build the same printer. The
    // returned reference outlives the lock because entries are never erased and each printer sits
    // on the heap, where map growth doesn't move it.
    std::lock_guard<std::mutex> lock(mutex);
    auto& printer = printers[descriptor];
    if (!printer) {
        printer = std::make_unique<gp::TextFormat::Printer>();
        printer->SetSingleLineMode(true);
        printer->SetUseUtf8StringEscaping(true);
        std::set<const gp::Descriptor*> visited;
        registerSecretFields(descriptor, printer.get(), &visited);
    }
    return *printer;
}

}  // namespace

bool isSecretField(const gp::FieldDescriptor* field)
{
    if (field == nullptr) {
        return false;
    }
    const std::string name = lowerCase(field->name());
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    // Verification and validation codes (SMS, e-mail, captcha) may be texts or numbers; the trade
    // gateways spell them "vertificate".
    const bool code = (has("verif") || has("vertif") || has("valid") || has("captcha") || has("sms")) && has("code");
    // False for a message field is also what lets registerSecretFields descend into it instead of
    // masking it whole.
    if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE ||
        field->cpp_type() == gp::FieldDescriptor::CPPTYPE_BOOL ||
        field->cpp_type() == gp::FieldDescriptor::CPPTYPE_ENUM) {
        return false;  // flags and kinds such as change_pwd or token_type hold no secret
    }
    // A number is masked only as a code: an integer sms_code is secret and an integer token_count
    // isn't, while a string token_count is. Bytes fields share CPPTYPE_STRING, so they reach the
    // name test below.
    if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_STRING) {
        return code;
    }
    return code || has("pwd") || has("psw") || has("password") || has("passwd") || has("passphrase") ||
           has("pass_phrase") || has("token") || has("secret");
}

std::string messageToSingleLine(const gp::Message& message)
{
    std::string text;
    printerFor(message.GetDescriptor()).PrintToString(message, &text);
    // Single-line mode leaves a blank after the last field.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string messageToSingleLine(const std::shared_ptr<gp::Message>& message)
{
    return message ? messageToSingleLine(*message) : std::string();
}

logutils::deferred_text singleLineLater(std::shared_ptr<const gp::Message> message)
{
    // The function gets the object as an untyped pointer, so its cast must match the type of the
    // handle stored beside it.
    return {std::move(message), [](const void* object, std::string& out) {
                out = messageToSingleLine(*static_cast<const gp::Message*>(object));
            }};
}

}  // namespace norva::pylon::utils

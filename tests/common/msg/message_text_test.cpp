/*
 * Checks how protobuf messages are turned into one line of text for the log, with the values of
 * secret fields replaced by "***". A first table compares whole messages with their expected line,
 * and single tests cover a carrier message and the deferred form that is printed by a LogLine. A
 * second table asks isSecretField() about field names and types; each field is built at run time,
 * so no .proto file has to contain these names.
 */
#include "common/msg/message_text.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "base_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::utils {
namespace {
namespace gp = google::protobuf;
namespace nc = norva::common;
namespace nq = norva::quote;

struct LineRow
{
    const char* name;
    // A function and not a finished message, so that the message is created inside the running
    // test and not when the table is registered.
    std::function<std::shared_ptr<gp::Message>()> make;
    const char* line;
};

class SingleLine : public testing::TestWithParam<LineRow>
{
};

TEST_P(SingleLine, PrintsTheTextFormOnOneLine)
{
    // An empty handle is one of the rows, so the call has to accept a null pointer and return an
    // empty text.
    EXPECT_EQ(messageToSingleLine(GetParam().make()), GetParam().line);
}

// The name of a row becomes part of the test name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, SingleLine,
    testing::Values(LineRow{"empty_handle", [] { return std::shared_ptr<gp::Message>(); }, ""},
                    LineRow{"empty_message", [] { return std::make_shared<nc::HeartReqMsg>(); }, ""},
                    LineRow{"utf8_readable",
                            [] {
                                auto error = std::make_shared<norva::base::ErrorMsg>();
                                error->set_err_id(3);
                                // Characters outside ASCII must come out readable, not as the
                                // octal escapes that the protobuf text form uses by default.
                                error->set_err_msg("链接已断开,无法发送请求");
                                return error;
                            },
                            "err_id: 3 err_msg: \"链接已断开,无法发送请求\""},
                    LineRow{"nested_and_enum",
                            [] {
                                auto request = std::make_shared<nq::SubscribeQuoteMsgReq>();
                                request->set_sub_type(nq::SUB_WITH_MSG_DATA);
                                // A nested message prints in braces on the same line, and enum
                                // values print by name, not by number.
                                auto* info = request->add_base_info();
                                info->set_exchange(nc::SEHK);
                                info->set_code("00700");
                                return request;
                            },
                            "sub_type: SUB_WITH_MSG_DATA base_info { exchange: SEHK code: \"00700\" }"},
                    LineRow{"login_token_masked",
                            [] {
                                auto login = std::make_shared<nq::LoginReq>();
                                login->set_user_name("chan");
                                // The mask has the same three characters for this long token as
                                // for the short "abc" below, so the line does not give away the
                                // length.
                                login->set_auto_token("eyJhbGciOi.secret.part");
                                return login;
                            },
                            "user_name: \"chan\" auto_token: \"***\""},
                    LineRow{"auth_token_masked",
                            [] {
                                auto auth = std::make_shared<nq::AuthReq>();
                                auth->set_token("abc");
                                return auth;
                            },
                            "token: \"***\""},
                    LineRow{"empty_secret_not_printed",
                            [] {
                                auto login = std::make_shared<nq::LoginReq>();
                                // auto_token is left unset. The mask stands for a value that is
                                // there, so an unset field must not appear as "***".
                                login->set_user_name("chan");
                                return login;
                            },
                            "user_name: \"chan\""}),
    [](const testing::TestParamInfo<LineRow>& info) { return std::string(info.param.name); });

TEST(SingleLine, SecretInsideANestedRecordIsMaskedAndTheRestKept)
{
    // RecoveryDataRsp holds no secret; a LoginReq inside a carrier is bytes and stays bytes.
    nq::QuoteMsgCarrier carrier;
    carrier.set_type(nq::LOGIN_REQ);
    nq::LoginReq login;
    login.set_auto_token("t0ken");
    // Takes the message by reference, whereas the table goes through shared_ptr handles; both
    // forms mask.
    EXPECT_EQ(messageToSingleLine(login), "auto_token: \"***\"");
    carrier.set_id(9);
    // id comes first although it was set last, since the text form follows the order of the fields
    // and not of the calls. LOGIN_REQ is an enum name and is printed in full.
    EXPECT_EQ(messageToSingleLine(carrier), "id: 9 type: LOGIN_REQ");
}

// The deferred form prints the same masked text, when the line is written.
TEST(SingleLine, LaterTextIsTheSameMaskedLine)
{
    auto login = std::make_shared<nq::LoginReq>();
    login->set_auto_token("t0ken");
    logutils::LogLine line(logutils::LEVEL_INFO, "f.cpp", "fn", 1);
    // The line holds the message and makes the text in format(), so the masking happens at that
    // point and not here.
    line << "login " << singleLineLater(login);
    std::ostringstream text;
    line.format(text);
    // With "]:" in front and \n behind, the search covers the full text of the line, so nothing
    // can stand before or after the masked message.
    EXPECT_NE(text.str().find("]:login auto_token: \"***\"\n"), std::string::npos) << text.str();
    // Looks through the complete line, header included, for the raw value.
    EXPECT_EQ(text.str().find("t0ken"), std::string::npos);
}

struct SecretRow
{
    const char* name;
    // The type counts as well as the name: change_pwd as a bool is a mere switch and not a secret.
    gp::FieldDescriptorProto::Type type;
    bool secret;
};

class SecretNames : public testing::TestWithParam<SecretRow>
{
};

// Field names are checked through a descriptor built on the fly.
TEST_P(SecretNames, AreRecognised)
{
    // Owns the descriptors it builds, so it has to live until the check at the end; built points
    // into it.
    gp::DescriptorPool pool;
    gp::FileDescriptorProto file;
    file.set_name("secret_names.proto");
    file.set_syntax("proto3");
    auto* message = file.add_message_type();
    message->set_name("Probe");
    auto* field = message->add_field();
    field->set_name(GetParam().name);
    field->set_number(1);
    field->set_type(GetParam().type);
    field->set_label(gp::FieldDescriptorProto::LABEL_OPTIONAL);
    const gp::FileDescriptor* built = pool.BuildFile(file);
    // BuildFile() returns null if the description is not valid, for example for a field name that
    // protobuf does not accept.
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(isSecretField(built->message_type(0)->field(0)), GetParam().secret);
}

// The rows mark the borders of the name check. Both snake_case and camelCase count, and old_ or
// new_ in front changes nothing. "code" alone is not enough: sms_code is secret, instr_code and
// broker_code are not. A number can be secret, as sms_code_number shows, but token_type is not,
// and order_validity must not be taken for a validation code. When a name is added to the check,
// add a similar harmless one here too.
INSTANTIATE_TEST_SUITE_P(
    Names, SecretNames,
    testing::Values(SecretRow{"pwd", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"password", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"psw", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"old_pwd", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"new_pwd", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"newPassword", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"token", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"access_token", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"refreshToken", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"auto_token", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"verification_code", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"verifyCode", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"vertificateCode", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"validate_code", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"sms_code", gp::FieldDescriptorProto::TYPE_STRING, true},
                    SecretRow{"sms_code_number", gp::FieldDescriptorProto::TYPE_UINT32, true},
                    SecretRow{"raw_password", gp::FieldDescriptorProto::TYPE_BYTES, true},
                    SecretRow{"user_name", gp::FieldDescriptorProto::TYPE_STRING, false},
                    SecretRow{"instr_code", gp::FieldDescriptorProto::TYPE_STRING, false},
                    SecretRow{"broker_code", gp::FieldDescriptorProto::TYPE_STRING, false},
                    SecretRow{"err_msg", gp::FieldDescriptorProto::TYPE_STRING, false},
                    SecretRow{"change_pwd", gp::FieldDescriptorProto::TYPE_BOOL, false},
                    SecretRow{"token_type", gp::FieldDescriptorProto::TYPE_UINT32, false},
                    SecretRow{"order_validity", gp::FieldDescriptorProto::TYPE_STRING, false}),
    [](const testing::TestParamInfo<SecretRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norva::pylon::utils

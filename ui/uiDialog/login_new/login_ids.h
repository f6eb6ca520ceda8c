#pragma once

#include <cstdint>

// The page kinds of the login dialog (sent as l of the pages' commands) and the ids of the controls
// and commands that cross between the pages and the dialog.
namespace norva::pylon::ui::login {

enum PageKind : std::uint32_t
{
    PagePhone = 0x10000001,
    PageSms = 0x10000002,
    PagePwdChanged = 0x10000004,
    PagePhoneReset = 0x10000005,
    PageWelcome = 0x10000006,
    PageEmail = 0x10000007,
    PageEmailReset = 0x10000008,
    PageQrCode = 0x1000000d,
    // Not pages: a company was chosen for a login, for a password reset.
    CompanyForLogin = 144,
    CompanyForReset = 145,
};

enum ControlId : std::uint32_t
{
    IdMinimise = 1,
    IdHiddenTitle = 2,
    IdClose = 101,
    IdOk = 102,
    IdRegister = 113,
    IdForgot = 114,
    IdBackToLogin = 115,
    IdPhoneResetOk = 117,
    IdSmsCode = 118,
    IdLogin = 119,
    IdCancelLogin = 120,
    IdPrivacy = 121,
    IdService = 128,
    IdEmailReset = 130,
    IdEmailResetOk = 131,
    IdEmailCode = 132,
    IdQrRefresh = 136,
    IdCompany = 32769,
    IdPersonal = 0x10000010,
    IdEnterprise = 0x10000011,
    IdTabPhone = 0x10000009,
    IdTabSms = 0x1000000a,
    IdTabEmail = 0x1000000b,
    IdTabQr = 0x1000000c,
};

}  // namespace norva::pylon::ui::login

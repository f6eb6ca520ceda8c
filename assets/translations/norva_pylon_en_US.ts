<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CBusinessUserWidget</name>
    <message>
        <source>企业账户列表</source>
        <translation>Enterprise accounts</translation>
    </message>
    <message>
        <source>企业用户登录</source>
        <translation>Enterprise login</translation>
    </message>
    <message>
        <source>确定修改</source>
        <translation>Confirm change</translation>
    </message>
    <message>
        <source>确定登录</source>
        <translation>Log in</translation>
    </message>
</context>
<context>
    <name>CEmailFindPwdWidget</name>
    <message>
        <source>请输入邮箱</source>
        <translation>Enter e-mail</translation>
    </message>
    <message>
        <source>请输入邮箱验证码</source>
        <translation>Enter e-mail code</translation>
    </message>
</context>
<context>
    <name>CEmailLoginWidget</name>
    <message>
        <source>请输入邮箱</source>
        <translation>Enter e-mail</translation>
    </message>
</context>
<context>
    <name>CFindPwdWidget</name>
    <message>
        <source>请输入手机号</source>
        <translation>Enter phone number</translation>
    </message>
    <message>
        <source>请输入短信验证码</source>
        <translation>Enter SMS code</translation>
    </message>
</context>
<context>
    <name>CLoginAgreeWidget</name>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CLoginDialog</name>
    <message>
        <source>个人登录</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>企业客户登录</source>
        <translation>Enterprise</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>SMS code</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Password reset</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>服务协议</source>
        <translation>Service Agreement</translation>
    </message>
</context>
<context>
    <name>CMainInputWidget</name>
    <message>
        <source>请输入手机号</source>
        <translation>Enter phone number</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>Remember password</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Log in automatically</translation>
    </message>
    <message>
        <source>同意并遵守</source>
        <translation>I accept the</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>及</source>
        <translation>&amp;</translation>
    </message>
    <message>
        <source>服务协议</source>
        <translation>Service Agreement</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>手机号为空</source>
        <translation>Phone number is empty</translation>
    </message>
    <message>
        <source>没有输入密码</source>
        <translation>No password entered</translation>
    </message>
    <message>
        <source>未同意隐私政策及服务协议</source>
        <translation>Privacy Policy and Service Agreement not accepted</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>基于账户安全性考量请进入“忘记密码”设置高强度密码以保障账户安全</source>
        <translation>For the security of your account, please set a strong password under “Forgot password”</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CRegisterWidget</name>
    <message>
        <source>请输入手机号</source>
        <translation>Enter phone number</translation>
    </message>
    <message>
        <source>请输入短信验证码</source>
        <translation>Enter SMS code</translation>
    </message>
</context>
<context>
    <name>CResetPageBase</name>
    <message>
        <source>公司账户重置密码</source>
        <translation>Reset company account password</translation>
    </message>
    <message>
        <source>个人账户重置密码</source>
        <translation>Reset personal account password</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>Back to login</translation>
    </message>
</context>
<context>
    <name>CWelcomeWidget</name>
    <message>
        <source>欢迎登录Norva Pylon</source>
        <translation>Welcome to Norva Pylon</translation>
    </message>
    <message>
        <source>登录中...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>取消登录</source>
        <translation>Cancel login</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CRegionRows</name>
    <message>
        <source>中国大陆</source>
        <translation>Chinese Mainland</translation>
    </message>
    <message>
        <source>中国香港</source>
        <translation>Hong Kong, China</translation>
    </message>
    <message>
        <source>中国澳门</source>
        <translation>Macao, China</translation>
    </message>
    <message>
        <source>中国台湾</source>
        <translation>Taiwan, China</translation>
    </message>
    <message>
        <source>美国</source>
        <translation>United States</translation>
    </message>
</context>
</TS>

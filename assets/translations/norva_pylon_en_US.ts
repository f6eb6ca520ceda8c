<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>norva::pylon::ui::CBusinessUserWidget</name>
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
    <name>norva::pylon::ui::CQuoteDetailInfoHKStockWidget</name>
    <message>
        <source>亏损</source>
        <translation>Loss</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CUpgradeFinishedPage</name>
    <message>
        <source>版本更新</source>
        <translation>Version update</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CUpgradePage</name>
    <message>
        <source>Norva Pylon-更新</source>
        <translation>Norva Pylon - Update</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>无需更新</source>
        <translation>No update needed</translation>
    </message>
    <message>
        <source>当前版本%1已是最新版本，请继续使用。</source>
        <translation>Version %1 is the latest version.</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>当前版本:%1,是否更新到新版本?</source>
        <translation>Current version: %1. Update to the new version?</translation>
    </message>
    <message>
        <source>正在下载,请稍等...</source>
        <translation>Downloading, please wait...</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangePassWordWidget</name>
    <message>
        <source>设置密码</source>
        <translation>Set password</translation>
    </message>
    <message>
        <source>密码长度8-16位，大写字母、小写字母和数字组合</source>
        <translation>8-16 characters with upper-case and lower-case letters and digits</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Enter the password again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>先不设置密码</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>您的账号已绑定手机</source>
        <translation>Your account is bound to the mobile number </translation>
    </message>
    <message>
        <source>,设置密码后,您可以通过该手机号和密码进行登录</source>
        <translation>; once a password is set you can log in with this number and the password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>密码不一致</source>
        <translation>The passwords differ</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangePwdSuccessWidget</name>
    <message>
        <source>修改成功</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>您已经成功重置了密码,</source>
        <translation>Your password has been reset,</translation>
    </message>
    <message>
        <source>请重新登录!</source>
        <translation>please log in again!</translation>
    </message>
    <message>
        <source>去登录</source>
        <translation>Log in</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CCodeCountdown</name>
    <message>
        <source>秒后重新获取</source>
        <translation> s to request again</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get code</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CEmailFindPwdWidget</name>
    <message>
        <source>请输入邮箱</source>
        <translation>Enter e-mail</translation>
    </message>
    <message>
        <source>请输入邮箱验证码</source>
        <translation>Enter e-mail code</translation>
    </message>
    <message>
        <source>通过手机号重置密码</source>
        <translation>Reset by mobile number</translation>
    </message>
    <message>
        <source>邮箱为空</source>
        <translation>E-mail address is empty</translation>
    </message>
    <message>
        <source>请输入正确的邮箱格式</source>
        <translation>Enter a valid e-mail address</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CEmailLoginWidget</name>
    <message>
        <source>请输入邮箱</source>
        <translation>Enter e-mail</translation>
    </message>
    <message>
        <source>邮箱为空</source>
        <translation>E-mail address is empty</translation>
    </message>
    <message>
        <source>请输入正确的邮箱格式</source>
        <translation>Enter a valid e-mail address</translation>
    </message>
    <message>
        <source>没有输入密码</source>
        <translation>No password entered</translation>
    </message>
    <message>
        <source>未同意隐私政策及服务协议</source>
        <translation>Privacy policy and service agreement not accepted</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>基于账户安全性考量请进入“忘记密码”设置高强度密码以保障账户安全</source>
        <translation>For your account's security, please set a strong password through "Forgot password"</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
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
        <source>立即登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>手机号密码登录</source>
        <translation>Log in with mobile number and password</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CFindPwdWidget</name>
    <message>
        <source>请输入手机号</source>
        <translation>Enter phone number</translation>
    </message>
    <message>
        <source>请输入短信验证码</source>
        <translation>Enter SMS code</translation>
    </message>
    <message>
        <source>通过邮箱重置密码</source>
        <translation>Reset by e-mail</translation>
    </message>
    <message>
        <source>手机号为空</source>
        <translation>Mobile number is empty</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CForgetPswFuture</name>
    <message>
        <source>联系客服（工作日 9:00-18:00）</source>
        <translation>Customer Service (Weekdays 9:00-18:00)</translation>
    </message>
    <message>
        <source>账户管理或交易相关</source>
        <translation>Account or trading</translation>
    </message>
    <message>
        <source>APP技术及操作支援</source>
        <translation>App support</translation>
    </message>
    <message>
        <source>邮箱（香港客户）</source>
        <translation>E-mail (Hong Kong clients)</translation>
    </message>
    <message>
        <source>邮箱（非香港客户）</source>
        <translation>E-mail (other clients)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CLoginAgreeWidget</name>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>页面未能打开：%1</source>
        <translation>The page could not be opened: %1</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CLoginDialog</name>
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
    <message>
        <source>超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>页面过大</source>
        <translation>the page is too large</translation>
    </message>
    <message>
        <source>地址不是 https</source>
        <translation>the address is not https</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMainInputWidget</name>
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
    <name>norva::pylon::ui::CMainMenuList</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>Version update</translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>Help center</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>服务协议</source>
        <translation>Service agreement</translation>
    </message>
    <message>
        <source>切换账号</source>
        <translation>Switch account</translation>
    </message>
    <message>
        <source>退出软件</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMainSideBar</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>行情</source>
        <translation>Quotes</translation>
    </message>
    <message>
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>资讯</source>
        <translation>News</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMainToolBar</name>
    <message>
        <source>代码/拼音首字母/名称</source>
        <translation>Code/initials/name</translation>
    </message>
    <message>
        <source>Norva Pylon</source>
        <translation>Norva Pylon</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COpenMt5AccountWidget</name>
    <message>
        <source>开通交易账号</source>
        <translation>Open a Trade Account</translation>
    </message>
    <message>
        <source>您暂未开通外汇账户</source>
        <translation>No forex account yet</translation>
    </message>
    <message>
        <source>立即开通</source>
        <translation>Open Now</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COrderTypeItemDelegate</name>
    <message>
        <source>普通订单</source>
        <translation>Normal Orders</translation>
    </message>
    <message>
        <source>高级订单</source>
        <translation>Advanced Orders</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CQRCodeLoginWidget</name>
    <message>
        <source>打开Norva Pylon手机APP
扫一扫登录</source>
        <translation>Open the Norva Pylon mobile app
and scan to log in</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Log in automatically</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CRegisterWidget</name>
    <message>
        <source>请输入手机号</source>
        <translation>Enter phone number</translation>
    </message>
    <message>
        <source>请输入短信验证码</source>
        <translation>Enter SMS code</translation>
    </message>
    <message>
        <source>登录/注册</source>
        <translation>Log in / Register</translation>
    </message>
    <message>
        <source>手机号密码登录</source>
        <translation>Log in with mobile number and password</translation>
    </message>
    <message>
        <source>首次登录自动注册账号</source>
        <translation>A first login registers the account</translation>
    </message>
    <message>
        <source>手机号为空</source>
        <translation>Mobile number is empty</translation>
    </message>
    <message>
        <source>短信验证码为空</source>
        <translation>SMS code is empty</translation>
    </message>
    <message>
        <source>未同意隐私政策及服务协议</source>
        <translation>Privacy policy and service agreement not accepted</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CResetPageBase</name>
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
    <message>
        <source>设置密码(8-16位大写字母、小写字母
和数字组合)</source>
        <translation>Set a password (8-16 upper-case and lower-case
letters and digits)</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Enter the password again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>验证码为空</source>
        <translation>Code is empty</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>密码不一致</source>
        <translation>The passwords differ</translation>
    </message>
    <message>
        <source>密码长度8-16位，大写字母、小写字母和数字组合</source>
        <translation>8-16 characters with upper-case and lower-case letters and digits</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CStatusBar</name>
    <message>
        <source>北京时间 </source>
        <translation>Beijing time </translation>
    </message>
    <message>
        <source>北京时间</source>
        <translation>Beijing time</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CWelcomeWidget</name>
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
    <name>norva::pylon::ui::AgreementRow</name>
    <message>
        <source>同意并遵守</source>
        <translation>I agree to the</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>及</source>
        <translation>and</translation>
    </message>
    <message>
        <source>服务协议</source>
        <translation>Service agreement</translation>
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
<context>
    <name>norva::pylon::ui::CHpfDataTable</name>
    <message>
        <source>删除自选</source>
        <translation>Remove from watchlist</translation>
    </message>
    <message>
        <source>添加自选</source>
        <translation>Add to watchlist</translation>
    </message>
    <message>
        <source>快捷交易</source>
        <translation>Quick trade</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>网络连接超时</source>
        <translation>Network connection timed out</translation>
    </message>
    <message>
        <source>证书校验失败，连接不安全</source>
        <translation>Certificate check failed: the connection is not secure</translation>
    </message>
    <message>
        <source>服务器错误（%1）</source>
        <translation>Server error (%1)</translation>
    </message>
    <message>
        <source>登录失败（错误码 %1）</source>
        <translation>Login failed (error code %1)</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>Request cancelled</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Network connection failed</translation>
    </message>
    <message>
        <source>数据解析异常</source>
        <translation>The answer could not be read</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>用户名密码不匹配</source>
        <translation>User name and password do not match</translation>
    </message>
    <message>
        <source>需要请求手机验证码</source>
        <translation>An SMS verification code is required</translation>
    </message>
    <message>
        <source>验证码不匹配</source>
        <translation>The verification code does not match</translation>
    </message>
    <message>
        <source>合约名称</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>最新价</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>涨跌幅</source>
        <translation>Change %</translation>
    </message>
    <message>
        <source>涨跌额</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>买一价</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>卖一价</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>买量</source>
        <translation>Bid Vol</translation>
    </message>
    <message>
        <source>卖量</source>
        <translation>Ask Vol</translation>
    </message>
    <message>
        <source>今开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>最高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>最低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>昨收</source>
        <translation>Prev Close</translation>
    </message>
    <message>
        <source>均价</source>
        <translation>Avg Price</translation>
    </message>
    <message>
        <source>成交量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>成交额</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>52周最高</source>
        <translation>52W High</translation>
    </message>
    <message>
        <source>52周最低</source>
        <translation>52W Low</translation>
    </message>
    <message>
        <source>每手</source>
        <translation>Lot Size</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>委比</source>
        <translation>Bid/Ask Ratio</translation>
    </message>
    <message>
        <source>量比</source>
        <translation>Volume Ratio</translation>
    </message>
    <message>
        <source>换手率</source>
        <translation>Turnover Rate</translation>
    </message>
    <message>
        <source>总股本</source>
        <translation>Total Shares</translation>
    </message>
    <message>
        <source>总市值</source>
        <translation>Market Cap</translation>
    </message>
    <message>
        <source>流通股</source>
        <translation>Float Shares</translation>
    </message>
    <message>
        <source>流通值</source>
        <translation>Float Value</translation>
    </message>
    <message>
        <source>市盈率TTM</source>
        <translation>P/E (TTM)</translation>
    </message>
    <message>
        <source>市净率</source>
        <translation>P/B</translation>
    </message>
    <message>
        <source>股息TTM</source>
        <translation>Dividend (TTM)</translation>
    </message>
    <message>
        <source>股息率TTM</source>
        <translation>Yield (TTM)</translation>
    </message>
    <message>
        <source>持仓量</source>
        <translation>Open Interest</translation>
    </message>
    <message>
        <source>增仓</source>
        <translation>OI Change</translation>
    </message>
    <message>
        <source>昨结</source>
        <translation>Prev Settle</translation>
    </message>
    <message>
        <source>交易所</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>最低价</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>最高价</source>
        <translation>High</translation>
    </message>
    <message>
        <source>昨收价</source>
        <translation>Prev Close</translation>
    </message>
    <message>
        <source>未平仓合约</source>
        <translation>Open Interest</translation>
    </message>
    <message>
        <source>行权价</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>标的</source>
        <translation>Underlying</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>涨跌幅（%）</source>
        <translation>Change (%)</translation>
    </message>
    <message>
        <source>交易品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>现价</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>挂单价</source>
        <translation>Order price</translation>
    </message>
    <message>
        <source>停损限价</source>
        <translation>Stop limit</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>挂单量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>S/L</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>T/P</translation>
    </message>
    <message>
        <source>订单号</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>过期时间</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>持仓</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>挂单</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>当日成交</source>
        <translation>Today's deals</translation>
    </message>
    <message>
        <source>历史订单</source>
        <translation>Order history</translation>
    </message>
    <message>
        <source>历史持仓</source>
        <translation>Position history</translation>
    </message>
    <message>
        <source>历史成交</source>
        <translation>Deal history</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTickByTickView</name>
    <message>
        <source> 时间</source>
        <translation> Time</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHistogramButtomItem</name>
    <message>
        <source>下跌 </source>
        <translation>Down </translation>
    </message>
    <message>
        <source>上涨 </source>
        <translation>Up </translation>
    </message>
    <message>
        <source>平盘 </source>
        <translation>Flat </translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMt5ChartWidget</name>
    <message>
        <source>交易图表</source>
        <translation>Trade chart</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CNewsInfoItem</name>
    <message>
        <source>文章名称</source>
        <translation>Article title</translation>
    </message>
    <message>
        <source>8:00</source>
        <translation>8:00</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMainWindow</name>
    <message>
        <source>超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>地址不是 https</source>
        <translation>the address is not https</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CKeyBoardAssistant</name>
    <message>
        <source>诺瓦键盘精灵</source>
        <translation>Norva keyboard assistant</translation>
    </message>
    <message>
        <source>代码/拼音首字母/名称</source>
        <translation>Code/initials/name</translation>
    </message>
</context>
<context>
    <name>norva::pylon::proxy::CProxyClient</name>
    <message>
        <source>获取账号信息失败</source>
        <translation>Could not get the account information</translation>
    </message>
</context>
<context>
    <name>norva::pylon::bussiness::CBussinessCenter</name>
    <message>
        <source>获取账号信息失败</source>
        <translation>Could not get the account information</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsMenuWidget</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>Help center</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>服务协议</source>
        <translation>Service agreement</translation>
    </message>
    <message>
        <source>切换账号</source>
        <translation>Switch account</translation>
    </message>
    <message>
        <source>退出软件</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsPage</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>常规设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>交易设置</source>
        <translation>Trading</translation>
    </message>
    <message>
        <source>安全设置</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>常用设备</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>清理文件</source>
        <translation>Clear files</translation>
    </message>
    <message>
        <source>快捷设置</source>
        <translation>Shortcuts</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsSafetyWidget</name>
    <message>
        <source>安全设置</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>重置您的登录密码，重置后将需要重新登录客户端</source>
        <translation>Reset your login password; you will need to log in to the client again</translation>
    </message>
    <message>
        <source>修改您的期货交易密码，修改后将要重新解锁交易</source>
        <translation>Change your futures trade password; you will need to unlock trading again</translation>
    </message>
    <message>
        <source>修改您的证券交易密码，修改后将要重新解锁交易</source>
        <translation>Change your securities trade password; you will need to unlock trading again</translation>
    </message>
    <message>
        <source>修改您的外汇交易密码，修改后将要重新解锁交易</source>
        <translation>Change your forex trade password; you will need to unlock trading again</translation>
    </message>
    <message>
        <source>自动锁定</source>
        <translation>Auto lock</translation>
    </message>
    <message>
        <source>分钟后，自动锁定软件，需再次输入</source>
        <translation>minutes, lock the software; enter the</translation>
    </message>
    <message>
        <source>密码才可解锁软件</source>
        <translation>password again to unlock it</translation>
    </message>
    <message>
        <source>请输入1到30之间的整数</source>
        <translation>Enter a whole number from 1 to 30</translation>
    </message>
    <message>
        <source>重置登录密码</source>
        <translation>Reset login password</translation>
    </message>
    <message>
        <source>修改期货交易密码</source>
        <translation>Change futures trade password</translation>
    </message>
    <message>
        <source>修改证券交易密码</source>
        <translation>Change securities trade password</translation>
    </message>
    <message>
        <source>修改外汇交易密码</source>
        <translation>Change forex trade password</translation>
    </message>
    <message>
        <source>鼠标或键盘无动作</source>
        <translation>No mouse or keyboard input for</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>期货账号未开通</source>
        <translation>No futures account opened</translation>
    </message>
    <message>
        <source>证券账号未开通</source>
        <translation>No securities account opened</translation>
    </message>
    <message>
        <source>外汇账号未开通</source>
        <translation>No forex account opened</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>修改期货交易密码成功</source>
        <translation>Futures trade password changed</translation>
    </message>
    <message>
        <source>二次验证失败</source>
        <translation>Second verification failed</translation>
    </message>
    <message>
        <source>强制修改密码</source>
        <translation>must change the password</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsBasicWidget</name>
    <message>
        <source>登录设置</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>涨跌颜色</source>
        <translation>Rise/fall colours</translation>
    </message>
    <message>
        <source>语言选择</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>皮肤选择</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>开机时自动启动 &quot;Norva Pylon&quot;</source>
        <translation>Start &quot;Norva Pylon&quot; when I log in</translation>
    </message>
    <message>
        <source>启动&quot;Norva Pylon&quot;时自动登录</source>
        <translation>Log in automatically when &quot;Norva Pylon&quot; starts</translation>
    </message>
    <message>
        <source>红涨/绿跌</source>
        <translation>Red rise/green fall</translation>
    </message>
    <message>
        <source>绿涨/红跌</source>
        <translation>Green rise/red fall</translation>
    </message>
    <message>
        <source>经典黑</source>
        <translation>Classic dark</translation>
    </message>
    <message>
        <source>时尚白</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsTradeWidget</name>
    <message>
        <source>下单偏好</source>
        <translation>Order preferences</translation>
    </message>
    <message>
        <source>外汇一键下单</source>
        <translation>One-click forex orders</translation>
    </message>
    <message>
        <source>期权交易告警</source>
        <translation>Option trade alert</translation>
    </message>
    <message>
        <source>当价格超过</source>
        <translation>When the price is above</translation>
    </message>
    <message>
        <source>倍或低于倍数分之一时，弹窗提示</source>
        <translation>times the market or below its fraction, ask first</translation>
    </message>
    <message>
        <source>请输入2到10之间的整数</source>
        <translation>Enter a whole number from 2 to 10</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMT5QuicklyOrderDlg</name>
    <message>
        <source>外汇快速下单协议</source>
        <translation>One-click forex order agreement</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsClearCacheWidget</name>
    <message>
        <source>清理文件</source>
        <translation>Clear files</translation>
    </message>
    <message>
        <source>清理资讯缓存文件</source>
        <translation>Clear the news cache files</translation>
    </message>
    <message>
        <source>清理日志文件</source>
        <translation>Clear the log files</translation>
    </message>
    <message>
        <source>一键清理</source>
        <translation>Clear now</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请至少勾选一项要清理的文件</source>
        <translation>Tick at least one kind of files to clear</translation>
    </message>
    <message>
        <source>清理后不可恢复，确定要清理文件吗？</source>
        <translation>Cleared files can't be restored. Clear them?</translation>
    </message>
    <message>
        <source>清理成功</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>以下文件未能清理：</source>
        <translation>These files could not be cleared:</translation>
    </message>
    <message>
        <source>等 %1 项</source>
        <translation>%1 entries in all</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsShortcutsWidget</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>恢复快捷设置</source>
        <translation>Restore the default shortcuts</translation>
    </message>
    <message>
        <source>功能说明</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>键值设置</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>State</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>快捷键冲突</source>
        <translation>Taken by another program</translation>
    </message>
    <message>
        <source>问题</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>该快捷键已被设置，你是否需要代替它?</source>
        <translation>This shortcut is already set. Replace it?</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CShortCutsLineEdit</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSettingsDevicesWidget</name>
    <message>
        <source>常用设备</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>最近登录 </source>
        <translation>Last login </translation>
    </message>
    <message>
        <source>本机</source>
        <translation>This device</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>确定要删除该设备吗？</source>
        <translation>Remove this device?</translation>
    </message>
    <message>
        <source>服务未就绪</source>
        <translation>The service is not ready</translation>
    </message>
    <message>
        <source>删除设备失败：%1</source>
        <translation>The device was not removed: %1</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeLoginFormBase</name>
    <message>
        <source>忘记密码?</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>重置密码?</source>
        <translation>Reset password?</translation>
    </message>
    <message>
        <source>秒后可重置</source>
        <translation> s until the next reset</translation>
    </message>
    <message>
        <source>该账号已登录</source>
        <translation>This account is logged in</translation>
    </message>
    <message>
        <source>该账号不可用</source>
        <translation>This account is not available</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>密码不能包含特殊字符</source>
        <translation>The password must not contain special characters</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>账户不可用</source>
        <translation>The account is not available</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log In</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeAccountLoginWidget</name>
    <message>
        <source>登录交易账号</source>
        <translation>Log In to a Trade Account</translation>
    </message>
    <message>
        <source>交易账号:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>交易密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>该用户未绑定交易账号</source>
        <translation>No trade account is linked to this user</translation>
    </message>
    <message>
        <source>请输入账号</source>
        <translation>Enter the account</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeAccountLoginNewWidget</name>
    <message>
        <source>温馨提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>开户成功后，交易账户的初始密码已发送至您的邮箱，首次登录请使用该密码登入。</source>
        <translation>The initial password of your trade account was sent to your e-mail when the account was opened; use it for your first login.</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CForgetPswStocks</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请确认是否需要重置密码？重置后的新密码将发送至您的登记邮箱：</source>
        <translation>Reset the password? The new password will be sent to your registered e-mail:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码已重置成功，请注意查收邮件</source>
        <translation>The password was reset; please check your e-mail</translation>
    </message>
    <message>
        <source>密码重置失败</source>
        <translation>The password could not be reset</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeVertificateWidget</name>
    <message>
        <source>二次认证</source>
        <translation>Second Verification</translation>
    </message>
    <message>
        <source>当前手机号               </source>
        <translation>Mobile               </translation>
    </message>
    <message>
        <source>短信验证码</source>
        <translation>SMS code</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get Code</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>E-mail code</translation>
    </message>
    <message>
        <source>不要验证</source>
        <translation>No verification</translation>
    </message>
    <message>
        <source>当前邮箱 %1</source>
        <translation>E-mail %1</translation>
    </message>
    <message>
        <source>当前手机号 %1</source>
        <translation>Mobile %1</translation>
    </message>
    <message>
        <source>柜台未配置可用联系方式</source>
        <translation>The broker has no contact on record for this account</translation>
    </message>
    <message>
        <source>验证码发送中</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>%1秒后重新发送</source>
        <translation>Resend in %1 s</translation>
    </message>
</context>
<context>
    <name>norva::pylon::tradehelper::CStockHelper</name>
    <message>
        <source>当日有效</source>
        <translation>Good for Day</translation>
    </message>
    <message>
        <source>即时部分</source>
        <translation>Fill and Kill</translation>
    </message>
    <message>
        <source>即时全部</source>
        <translation>Fill or Kill</translation>
    </message>
    <message>
        <source>限期有效</source>
        <translation>Good till Date</translation>
    </message>
    <message>
        <source>长期有效</source>
        <translation>Good till Cancelled</translation>
    </message>
</context>
<context>
    <name>norva::pylon::tradehelper::CAccHelper</name>
    <message>
        <source>证券现金</source>
        <translation>Securities Cash</translation>
    </message>
    <message>
        <source>证券保证金</source>
        <translation>Securities Margin</translation>
    </message>
    <message>
        <source>证券全权委托</source>
        <translation>Securities Discretionary</translation>
    </message>
    <message>
        <source>证券日内交易</source>
        <translation>Securities Day Trade</translation>
    </message>
    <message>
        <source>期货保证金</source>
        <translation>Futures Margin</translation>
    </message>
    <message>
        <source>期货日内交易</source>
        <translation>Futures Day Trading</translation>
    </message>
    <message>
        <source>外汇</source>
        <translation>Forex</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>休眠</source>
        <translation>Dormant</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COrderParamPanel</name>
    <message>
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>改单中</source>
        <translation>Modifying</translation>
    </message>
    <message>
        <source>限价升势触发</source>
        <translation>Limit, triggered on a rise</translation>
    </message>
    <message>
        <source>限价跌势触发</source>
        <translation>Limit, triggered on a fall</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请选中要下单的合约！</source>
        <translation>Please choose the contract to order!</translation>
    </message>
    <message>
        <source>指数不支持交易！</source>
        <translation>Indices cannot be traded!</translation>
    </message>
    <message>
        <source>请输入正确的委托价格</source>
        <translation>Please enter a valid order price</translation>
    </message>
    <message>
        <source>请输入正确的委托数量</source>
        <translation>Please enter a valid order quantity</translation>
    </message>
    <message>
        <source>追踪止损单 触发价不可小于等于零</source>
        <translation>Trailing stop: the trigger price must be above zero</translation>
    </message>
    <message>
        <source>追踪止损单 梯度不可小于等于零</source>
        <translation>Trailing stop: the step must be above zero</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COrderParamPage</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CQuoteWidget</name>
    <message>
        <source>自选</source>
        <translation>Watchlist</translation>
    </message>
    <message>
        <source>港股</source>
        <translation>HK Stocks</translation>
    </message>
    <message>
        <source>美股</source>
        <translation>US Stocks</translation>
    </message>
    <message>
        <source>香港期货</source>
        <translation>HK Futures</translation>
    </message>
    <message>
        <source>环球期货</source>
        <translation>Global Futures</translation>
    </message>
    <message>
        <source>期权</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>外汇</source>
        <translation>Forex</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>港股热点</source>
        <translation>HK Hot Spots</translation>
    </message>
    <message>
        <source>已上市新股</source>
        <translation>Newly Listed</translation>
    </message>
    <message>
        <source>全部港股</source>
        <translation>All HK Stocks</translation>
    </message>
    <message>
        <source>香港主板</source>
        <translation>Main Board</translation>
    </message>
    <message>
        <source>创业板</source>
        <translation>GEM</translation>
    </message>
    <message>
        <source>ETF</source>
        <translation>ETF</translation>
    </message>
    <message>
        <source>红筹股</source>
        <translation>Red Chips</translation>
    </message>
    <message>
        <source>IPO</source>
        <translation>IPO</translation>
    </message>
    <message>
        <source>美股热点</source>
        <translation>US Hot Spots</translation>
    </message>
    <message>
        <source>全部美股</source>
        <translation>All US Stocks</translation>
    </message>
    <message>
        <source>纽交所</source>
        <translation>NYSE</translation>
    </message>
    <message>
        <source>美交所</source>
        <translation>AMEX</translation>
    </message>
    <message>
        <source>纳斯达克</source>
        <translation>NASDAQ</translation>
    </message>
    <message>
        <source>中概股</source>
        <translation>China Concept</translation>
    </message>
    <message>
        <source>明星股</source>
        <translation>Star Stocks</translation>
    </message>
    <message>
        <source>全部期货</source>
        <translation>All Futures</translation>
    </message>
    <message>
        <source>股指期货</source>
        <translation>Index Futures</translation>
    </message>
    <message>
        <source>货币期货</source>
        <translation>Currency Futures</translation>
    </message>
    <message>
        <source>纽约NYMEX</source>
        <translation>NYMEX</translation>
    </message>
    <message>
        <source>纽约COMEX</source>
        <translation>COMEX</translation>
    </message>
    <message>
        <source>芝加哥CBOT</source>
        <translation>CBOT</translation>
    </message>
    <message>
        <source>芝加哥CME</source>
        <translation>CME</translation>
    </message>
    <message>
        <source>新加坡SGX</source>
        <translation>SGX</translation>
    </message>
    <message>
        <source>全部外汇</source>
        <translation>All Forex</translation>
    </message>
    <message>
        <source>外汇Major</source>
        <translation>FX Majors</translation>
    </message>
    <message>
        <source>外汇Minor</source>
        <translation>FX Minors</translation>
    </message>
    <message>
        <source>外汇Exotics</source>
        <translation>FX Exotics</translation>
    </message>
    <message>
        <source>外汇Ref</source>
        <translation>FX Ref</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>协议地址无效</source>
        <translation>Invalid agreement address</translation>
    </message>
    <message>
        <source>获取协议超时</source>
        <translation>The agreement request timed out</translation>
    </message>
    <message>
        <source>获取协议失败: %1</source>
        <translation>Could not get the agreement: %1</translation>
    </message>
    <message>
        <source>获取协议失败: HTTP %1</source>
        <translation>Could not get the agreement: HTTP %1</translation>
    </message>
    <message>
        <source>协议内容为空</source>
        <translation>The agreement is empty</translation>
    </message>
</context>
<context>
    <name>CQuoteDisclaimerWidget</name>
    <message>
        <source>使用实时行情免责声明</source>
        <translation>Real-time quote disclaimer</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeBackDataWidget</name>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>买入止损</source>
        <translation>Buy stop</translation>
    </message>
    <message>
        <source>买入止损限价</source>
        <translation>Buy stop limit</translation>
    </message>
    <message>
        <source>买入限价</source>
        <translation>Buy limit</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>价位</source>
        <translation>Price level</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>停损限价</source>
        <translation>Stop limit</translation>
    </message>
    <message>
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>卖出止损</source>
        <translation>Sell stop</translation>
    </message>
    <message>
        <source>卖出止损限价</source>
        <translation>Sell stop limit</translation>
    </message>
    <message>
        <source>卖出限价</source>
        <translation>Sell limit</translation>
    </message>
    <message>
        <source>品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>Stop loss</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>Take profit</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>订单号</source>
        <translation>Order No.</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeFormWidget</name>
    <message>
        <source>下单已偏离高市价3%，是否继续？</source>
        <translation>The order is 3% or more away from the market price. Continue?</translation>
    </message>
    <message>
        <source>价格输入范围不可超过现价上下24个价位</source>
        <translation>The price may not be more than 24 steps from the current price</translation>
    </message>
    <message>
        <source>委托价格必须是%1的整数倍，是否继续？</source>
        <translation>The order price must be a multiple of %1. Continue?</translation>
    </message>
    <message>
        <source>委托数量必须是%1的整数倍，是否继续？</source>
        <translation>The order quantity must be a multiple of %1. Continue?</translation>
    </message>
    <message>
        <source>委托数量超过可买数，是否继续？</source>
        <translation>The quantity exceeds what you can buy. Continue?</translation>
    </message>
    <message>
        <source>该止损单发出后可能会立即触发或下单失败，是否继续？</source>
        <translation>This stop order may trigger at once or be rejected. Continue?</translation>
    </message>
    <message>
        <source>预估总费用和金额与实际总费用和金额会因应不同收费计划有所差异</source>
        <translation>The estimated fee and amount may differ from the actual ones under different charge plans</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>订单号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>触发价</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>价位</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>Stop loss</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>Take profit</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>预估总费用</source>
        <translation>Estimated fee</translation>
    </message>
    <message>
        <source>预估总金额</source>
        <translation>Estimated amount</translation>
    </message>
    <message>
        <source>追价</source>
        <translation>Chase</translation>
    </message>
    <message>
        <source>梯度</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>盘前交易</source>
        <translation>Pre-market</translation>
    </message>
    <message>
        <source>改单确认</source>
        <translation>Confirm change</translation>
    </message>
    <message>
        <source>订单撤销确认</source>
        <translation>Confirm cancellation</translation>
    </message>
    <message>
        <source>下单确认</source>
        <translation>Confirm order</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>买入限价</source>
        <translation>Buy limit</translation>
    </message>
    <message>
        <source>买入止损</source>
        <translation>Buy stop</translation>
    </message>
    <message>
        <source>买入止损限价</source>
        <translation>Buy stop limit</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>卖出限价</source>
        <translation>Sell limit</translation>
    </message>
    <message>
        <source>卖出止损</source>
        <translation>Sell stop</translation>
    </message>
    <message>
        <source>卖出止损限价</source>
        <translation>Sell stop limit</translation>
    </message>
    <message>
        <source>限价升势触发</source>
        <translation>Limit, triggered rising</translation>
    </message>
    <message>
        <source>限价跌势触发</source>
        <translation>Limit, triggered falling</translation>
    </message>
    <message>
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>允许</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>不允许</source>
        <translation>Not allowed</translation>
    </message>
    <message>
        <source>取消前有效</source>
        <translation>Good till cancelled</translation>
    </message>
    <message>
        <source>挂单</source>
        <translation>Pending</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CAgreementHtmlDlg</name>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>期货市场数据订阅协议</source>
        <translation>Futures Market Data Subscription Agreement</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>地址不是 https</source>
        <translation>The address is not https</translation>
    </message>
    <message>
        <source>页面超时</source>
        <translation>The page timed out</translation>
    </message>
    <message>
        <source>页面过大</source>
        <translation>The page is too large</translation>
    </message>
    <message>
        <source>页面未能下载</source>
        <translation>The page could not be downloaded</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CDiligenceDlg</name>
    <message>
        <source>客户尽职审查</source>
        <translation>Customer Due Diligence</translation>
    </message>
    <message>
        <source>根据香港证监会《打击洗钱及恐怖分子资金筹集指引》，持牌法团需定期为客户进行[客户尽职审查]。
阁下的交易账户已有一段时间没有任何活动，如阁下仍然想维持其交易账户，请尽快确认阁下最新的个人资料，否则阁下的交易账户将会被冻结。
阁下的个人资料与开户申请时所提交的数据是否相同？</source>
        <translation>Under the SFC Guideline on Anti-Money Laundering and Counter-Financing of Terrorism, licensed corporations must review their customers regularly [Customer Due Diligence].
Your trading account has had no activity for some time. To keep it, please confirm your latest personal data soon, or the account will be frozen.
Are your personal data the same as those given in your account opening application?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>如阁下个人资料有更新，请尽快联络客服
及提交资料更改申请表。</source>
        <translation>If your personal data have changed, please contact customer service
and submit a data change form soon.</translation>
    </message>
    <message>
        <source>提交失败</source>
        <translation>Submission failed</translation>
    </message>
    <message>
        <source>错误码：%1</source>
        <translation>Error code: %1</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CLoginAutoLocked</name>
    <message>
        <source>Norva Pylon已锁定</source>
        <translation>Norva Pylon is locked</translation>
    </message>
    <message>
        <source>邮箱：         </source>
        <translation>E-mail:         </translation>
    </message>
    <message>
        <source>手机号：     </source>
        <translation>Phone:     </translation>
    </message>
    <message>
        <source>登录密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>登录密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>忘记登录密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>请输入登录密码</source>
        <translation>Enter the password</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CNoticesInfoDialg</name>
    <message>
        <source>公告</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CQRCodeDialog</name>
    <message>
        <source>立即开户</source>
        <translation>Open an account</translation>
    </message>
    <message>
        <source>扫描二维码进入开户流程</source>
        <translation>Scan the QR code to open an account</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CQuoteDisclaimerDlg</name>
    <message>
        <source>使用实时行情免责声明</source>
        <translation>Real-time Quote Disclaimer</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CStockUsIdentifyDlg</name>
    <message>
        <source>美股非专业用户身份鉴定</source>
        <translation>US Non-professional Subscriber Declaration</translation>
    </message>
    <message>
        <source>非专业用户的定义为：任何自然人并且不是：</source>
        <translation>A non-professional subscriber is any natural person who is not:</translation>
    </message>
    <message>
        <source>a. 以任何身份向美国证券交易委员会(SEC)、商品期货交易委员会、任何州立证券机构，任何证券交易所或
   协会、商品或期货合约市场或协会注册或登记。
b. 根据 1940 年投资顾问法第 202（a）（11）条所定义之「投资顾问」（无论是否根据该法案注册或合资
  格）。
c. 受雇于银行或其他组织而从事获联邦或州立证券法案豁免注册之职能，而该职能于不获豁免注册之组织执
   行是需要注册或登记的。</source>
        <translation>a. registered or qualified in any capacity with the SEC, the CFTC, any state securities agency, any securities exchange or
   association, or any commodities or futures contract market or association;
b. an &quot;investment adviser&quot; as defined in section 202(a)(11) of the Investment Advisers Act of 1940 (whether or not registered or
  qualified under that Act);
c. employed by a bank or other organisation exempt from registration under federal or state securities laws to perform functions
   that would require registration or qualification if performed for an organisation not so exempt.</translation>
    </message>
    <message>
        <source>敬请正确回答以下问题，以辨别 阁下是否属于非专业用户身份：</source>
        <translation>Please answer the following questions to determine whether you are a non-professional subscriber:</translation>
    </message>
    <message>
        <source>1、阁下是否以公司名义或商业性质使用本服务？</source>
        <translation>1. Do you use this service in the name of a company or for business?</translation>
    </message>
    <message>
        <source>2、阁下是否分包商、独立承包商，或商业合伙人？</source>
        <translation>2. Are you a subcontractor, an independent contractor or a business partner?</translation>
    </message>
    <message>
        <source>3、阁下是否证券界专业人士，不论在任何地方从事业务，或是否需要注册？</source>
        <translation>3. Are you a securities professional, wherever you work and whether or not registration is required?</translation>
    </message>
    <message>
        <source>4、阁下是否以非个人用途使用本服务（如投资顾问或投资导师）？</source>
        <translation>4. Do you use this service for non-personal purposes (such as an investment adviser or mentor)?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>本人明白，如以上任何一条问题的回复为「是」，即不符合非专业用户的身份。</source>
        <translation>I understand that a &quot;Yes&quot; to any of the questions above means I am not a non-professional subscriber.</translation>
    </message>
    <message>
        <source>本人确认是美股行情非专业用户，如将来身份有变项（ 即由非专业用户转为专业用户）
将需立即主动联络诺瓦证券期货有限公司终止美股行情服务。</source>
        <translation>I confirm that I am a non-professional subscriber of US quotes; should this change (to professional)
I will contact Norva Securities and Futures Limited at once to end the US quote service.</translation>
    </message>
    <message>
        <source>敬请准确填写以下资料：</source>
        <translation>Please fill in the following accurately:</translation>
    </message>
    <message>
        <source>本人确认本人之资料与开户时所提交的资料相同。</source>
        <translation>I confirm that my data are the same as those given at account opening.</translation>
    </message>
    <message>
        <source>本人之个人之资料与开户时所提交的资料已有更改, 更改如下:</source>
        <translation>My personal data have changed since account opening, as follows:</translation>
    </message>
    <message>
        <source>工作状况:</source>
        <translation>Employment:</translation>
    </message>
    <message>
        <source>受雇</source>
        <translation>Employed</translation>
    </message>
    <message>
        <source>自雇</source>
        <translation>Self-employed</translation>
    </message>
    <message>
        <source>待业</source>
        <translation>Unemployed</translation>
    </message>
    <message>
        <source>职业</source>
        <translation>Occupation</translation>
    </message>
    <message>
        <source>公司全称</source>
        <translation>Company name</translation>
    </message>
    <message>
        <source>公司所属行业</source>
        <translation>Industry</translation>
    </message>
    <message>
        <source>办公地址</source>
        <translation>Office address</translation>
    </message>
    <message>
        <source>本人已阅读并完全理解</source>
        <translation>I have read and fully understood</translation>
    </message>
    <message>
        <source>首次登录协议</source>
        <translation>First Login Agreement</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelQuoterBase</name>
    <message>
        <source>自选列表已有此股票</source>
        <translation>This stock is already in the watchlist</translation>
    </message>
    <message>
        <source>自选列表已有此合约</source>
        <translation>This contract is already in the watchlist</translation>
    </message>
    <message>
        <source>自选列表已有此外汇</source>
        <translation>This forex pair is already in the watchlist</translation>
    </message>
    <message>
        <source>自选列表已有此期权</source>
        <translation>This option is already in the watchlist</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelQuoterOptions</name>
    <message>
        <source>标的</source>
        <translation>Underlying</translation>
    </message>
    <message>
        <source>到期月份</source>
        <translation>Expiry Month</translation>
    </message>
    <message>
        <source>显示期权数</source>
        <translation>Options Shown</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>认购</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>认沽</source>
        <translation>Puts</translation>
    </message>
    <message>
        <source>添加自选</source>
        <translation>Add to Watchlist</translation>
    </message>
    <message>
        <source>快捷交易</source>
        <translation>Quick Trade</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelQuoter</name>
    <message>
        <source>期货主连</source>
        <translation>Main Contracts</translation>
    </message>
    <message>
        <source>相关合约</source>
        <translation>Related Contracts</translation>
    </message>
    <message>
        <source>添加自选</source>
        <translation>Add to Watchlist</translation>
    </message>
    <message>
        <source>快捷交易</source>
        <translation>Quick Trade</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelQuoterListBase</name>
    <message>
        <source>添加自选</source>
        <translation>Add to Watchlist</translation>
    </message>
    <message>
        <source>快捷交易</source>
        <translation>Quick Trade</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangeEmailLoginPwdDialog</name>
    <message>
        <source>邮箱号</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>请输入邮箱号</source>
        <translation>Enter e-mail address</translation>
    </message>
    <message>
        <source>邮箱号为空</source>
        <translation>E-mail address is empty</translation>
    </message>
    <message>
        <source>请输入正确的邮箱格式</source>
        <translation>Enter a valid e-mail address</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangeLoginPwdDialog</name>
    <message>
        <source>手机号</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Enter phone number</translation>
    </message>
    <message>
        <source>手机号为空</source>
        <translation>Mobile number is empty</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangeLoginPwdSuccessDialog</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>派隆登录密码修改成功，请重新登录</source>
        <translation>Pylon login password changed. Please log in again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangePwdDialog</name>
    <message>
        <source>重置密码</source>
        <translation>Reset password</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Password reset</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangeTradePwdDialog</name>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Enter the password again</translation>
    </message>
    <message>
        <source>两次新登录密码输入不一致</source>
        <translation>The two new passwords do not match</translation>
    </message>
    <message>
        <source>密码中不能包含空格</source>
        <translation>Passwords may not contain spaces</translation>
    </message>
    <message>
        <source>新旧登录密码不能相同</source>
        <translation>The new password must differ from the old one</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>修改期货交易密码失败</source>
        <translation>Futures trade password not changed</translation>
    </message>
    <message>
        <source>修改证券交易密码失败</source>
        <translation>Securities trade password not changed</translation>
    </message>
    <message>
        <source>修改证券交易密码成功</source>
        <translation>Securities trade password changed</translation>
    </message>
    <message>
        <source>修改期货交易密码成功</source>
        <translation>Futures trade password changed</translation>
    </message>
    <message>
        <source>修改外汇主密码成功</source>
        <translation>Forex main password changed</translation>
    </message>
    <message>
        <source>修改外汇只读密码成功</source>
        <translation>Forex read-only password changed</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>修改主密码</source>
        <translation>Main password</translation>
    </message>
    <message>
        <source>修改只读密码</source>
        <translation>Read-only password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>确认修改</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CResetLoginPwdPage</name>
    <message>
        <source>请输入8-16位大写字母、小写字母和数字组合</source>
        <translation>8-16 characters: upper-case and lower-case letters and digits</translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>确认修改</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>验证码为空</source>
        <translation>Code is empty</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Enter the password again</translation>
    </message>
    <message>
        <source>新登录密码两次输入不一致</source>
        <translation>The two new passwords do not match</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChangeTradePwdDialog</name>
    <message>
        <source>修改期货交易密码</source>
        <translation>Change futures trade password</translation>
    </message>
    <message>
        <source>请输入期货交易密码</source>
        <translation>Enter the futures trade password</translation>
    </message>
    <message>
        <source>原密码</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>请输入8位以上，包含大小写及数字</source>
        <translation>8 or more characters with upper-case, lower-case letters and digits</translation>
    </message>
    <message>
        <source>修改证券交易密码</source>
        <translation>Change securities trade password</translation>
    </message>
    <message>
        <source>请输入证券交易密码</source>
        <translation>Enter the securities trade password</translation>
    </message>
    <message>
        <source>请输入6-12位密码</source>
        <translation>Enter 6-12 characters</translation>
    </message>
    <message>
        <source>修改外汇交易密码</source>
        <translation>Change forex trade password</translation>
    </message>
    <message>
        <source>请输入外汇交易密码</source>
        <translation>Enter the forex trade password</translation>
    </message>
    <message>
        <source>原密码（必须是主密码）</source>
        <translation>Old password (the main password)</translation>
    </message>
    <message>
        <source>请输入6-16位,含大写、小写或数字</source>
        <translation>6-16 characters with upper-case, lower-case letters or digits</translation>
    </message>
    <message>
        <source>请输入6-16位密码，包含大写或小写或数字</source>
        <translation>Enter 6-16 characters with two of: upper-case letters, lower-case letters, digits</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CResetLoginPwdPage</name>
    <message>
        <source>请输入短信验证码</source>
        <translation>Enter SMS code</translation>
    </message>
    <message>
        <source>通过邮箱号重置密码</source>
        <translation>Reset by e-mail</translation>
    </message>
    <message>
        <source>请输入密码长度8-16位，大写字母、小写字母和数字组合</source>
        <translation>Enter 8-16 characters with upper-case and lower-case letters and digits</translation>
    </message>
    <message>
        <source>请输入邮箱验证码</source>
        <translation>Enter e-mail code</translation>
    </message>
    <message>
        <source>通过手机号重置密码</source>
        <translation>Reset by mobile number</translation>
    </message>
    <message>
        <source>密码长度8-16位，大写字母、小写字母和数字组合</source>
        <translation>8-16 characters with upper-case and lower-case letters and digits</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeCloseDlg</name>
    <message>
        <source>      偏差</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>   交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>全部或取消</source>
        <translation>Fill or kill</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>平仓</source>
        <translation>Close position</translation>
    </message>
    <message>
        <source>平仓/当前盈利(%1)</source>
        <translation>Close/Current profit (%1)</translation>
    </message>
    <message>
        <source>库存费</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>开仓价格</source>
        <translation>Open price</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>开仓方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>开仓时间</source>
        <translation>Open time</translation>
    </message>
    <message>
        <source>成交类型</source>
        <translation>Fill type</translation>
    </message>
    <message>
        <source>订单规格</source>
        <translation>Order specification</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeClsPosRetDlg</name>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>平仓结果</source>
        <translation>Close results</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>秒后自动关闭</source>
        <translation> s until this closes</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>订单号</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeModifyDlg</name>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>修改持仓</source>
        <translation>Modify position</translation>
    </message>
    <message>
        <source>修改持仓/当前盈利(%1)</source>
        <translation>Modify/Current profit (%1)</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>库存费</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>开仓价</source>
        <translation>Open price</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>开仓方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>开仓时间</source>
        <translation>Open time</translation>
    </message>
    <message>
        <source>止 损</source>
        <translation>Stop loss</translation>
    </message>
    <message>
        <source>止 盈</source>
        <translation>Take profit</translation>
    </message>
    <message>
        <source>止损价位和止盈价位的设定必须与在市场价位相差%1点</source>
        <translation>Stop loss and take profit must be at least %1 points from the market price</translation>
    </message>
    <message>
        <source>订单规格</source>
        <translation>Order specification</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeModifyOrderDlg</name>
    <message>
        <source>价位</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>修改订单</source>
        <translation>Modify order</translation>
    </message>
    <message>
        <source>停损限价</source>
        <translation>Stop limit</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>Stop loss</translation>
    </message>
    <message>
        <source>止损价位和止盈价位的设定必须与现在市场价位相差%1点</source>
        <translation>Stop loss and take profit must be at least %1 points from the current market price</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>Take profit</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeUpdatePriceDlg</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>报价更新</source>
        <translation>Requote</translation>
    </message>
    <message>
        <source>是否接受新的行情并下单？</source>
        <translation>Accept the new price and place the order?</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelNoAcc</name>
    <message>
        <source>环球交易</source>
        <translation>Global trading</translation>
    </message>
    <message>
        <source>一个诺瓦账号即可进行港股,美股,期货交易</source>
        <translation>One Norva account trades Hong Kong stocks, US stocks and futures</translation>
    </message>
    <message>
        <source>灵活操作</source>
        <translation>Flexible operation</translation>
    </message>
    <message>
        <source>出入金,内部转账均可一键在线操作</source>
        <translation>Deposits, withdrawals and internal transfers online in one click</translation>
    </message>
    <message>
        <source>安全可靠</source>
        <translation>Safe and reliable</translation>
    </message>
    <message>
        <source>香港证监会监管,投资者赔偿资金保障</source>
        <translation>Regulated by the SFC, protected by the Investor Compensation Fund</translation>
    </message>
    <message>
        <source>立即开户</source>
        <translation>Open an account</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeAccountBar</name>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>该账号不可用!</source>
        <translation>This account is not available!</translation>
    </message>
    <message>
        <source>如需切换账号，请登出当前账户?</source>
        <translation>To switch accounts, log out of the current account first?</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradingWidget</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>交易通道未连接，请在连接成功后重试！</source>
        <translation>The trade channel is not connected. Try again once it is connected.</translation>
    </message>
    <message>
        <source>您的密码即将过期,是否前往修改密码?</source>
        <translation>Your password will expire soon. Change it now?</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeHelpWidget</name>
    <message>
        <source>美股盘前交易订单说明</source>
        <translation>US pre-market order notes</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CMiniUserPick</name>
    <message>
        <source>删除自选</source>
        <translation>Remove from watchlist</translation>
    </message>
    <message>
        <source>快捷交易</source>
        <translation>Quick trade</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>港股</source>
        <translation>HK stocks</translation>
    </message>
    <message>
        <source>美股</source>
        <translation>US stocks</translation>
    </message>
    <message>
        <source>期货</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>期权</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>外汇</source>
        <translation>Forex</translation>
    </message>
</context>
<context>
    <name>CBaseTableColumnMultiRowDelegate</name>
    <message>
        <source>报价延迟最少15分钟</source>
        <translation>Quotes delayed by at least 15 minutes</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHotSpotBoardBase</name>
    <message>
        <source>涨跌分布</source>
        <translation>Rise/Fall Distribution</translation>
    </message>
    <message>
        <source>更新时间:%1(中国)</source>
        <translation>Updated: %1 (China)</translation>
    </message>
    <message>
        <source>恒生指数</source>
        <translation>Hang Seng Index</translation>
    </message>
    <message>
        <source>国企指数</source>
        <translation>HS China Enterprises</translation>
    </message>
    <message>
        <source>换手率</source>
        <translation>Turnover Rate</translation>
    </message>
    <message>
        <source>市盈率</source>
        <translation>P/E</translation>
    </message>
    <message>
        <source>量比</source>
        <translation>Volume Ratio</translation>
    </message>
    <message>
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>委比</source>
        <translation>Order Imbalance</translation>
    </message>
    <message>
        <source>道琼斯指数ETF</source>
        <translation>Dow Jones ETF</translation>
    </message>
    <message>
        <source>纳指100ETF</source>
        <translation>Nasdaq-100 ETF</translation>
    </message>
    <message>
        <source>盘前跌涨幅</source>
        <translation>Pre-Market Change</translation>
    </message>
    <message>
        <source>盘后跌涨幅</source>
        <translation>Post-Market Change</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelHKSHotSpot</name>
    <message>
        <source>今日涨幅</source>
        <translation>Top Gainers</translation>
    </message>
    <message>
        <source>股息率</source>
        <translation>Dividend Yield</translation>
    </message>
    <message>
        <source>ETF涨幅</source>
        <translation>ETF Gainers</translation>
    </message>
    <message>
        <source>权证交易额</source>
        <translation>Warrant Turnover</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelUSSHotSpot</name>
    <message>
        <source>今日涨幅</source>
        <translation>Top Gainers</translation>
    </message>
    <message>
        <source>换手率</source>
        <translation>Turnover Rate</translation>
    </message>
    <message>
        <source>市盈率</source>
        <translation>P/E</translation>
    </message>
    <message>
        <source>量比</source>
        <translation>Volume Ratio</translation>
    </message>
</context>
<context>
    <name>CPanelQuoteOutline</name>
    <message>
        <source>自选</source>
        <translation>Watchlist</translation>
    </message>
    <message>
        <source>最近浏览</source>
        <translation>Recently viewed</translation>
    </message>
</context>
<context>
    <name>CPanelOption</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>以下自选已失效，是否删除？</source>
        <translation>The following watchlist entries are no longer valid. Remove them?</translation>
    </message>
    <message>
        <source>一键清理失效自选</source>
        <translation>Remove invalid entries</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CChartPanel</name>
    <message>
        <source>一图组合</source>
        <translation>One chart</translation>
    </message>
    <message>
        <source>二图组合</source>
        <translation>Two charts</translation>
    </message>
    <message>
        <source>四图组合</source>
        <translation>Four charts</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CBrokerWidget</name>
    <message>
        <source>买</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>卖</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>买盘经纪</source>
        <translation>Bid Brokers</translation>
    </message>
    <message>
        <source>卖盘经纪</source>
        <translation>Ask Brokers</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPositionWidget</name>
    <message>
        <source>买卖盘口</source>
        <translation>Order Book</translation>
    </message>
    <message>
        <source>横版</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>竖版</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>一档</source>
        <translation>1 Level</translation>
    </message>
    <message>
        <source>五档</source>
        <translation>5 Levels</translation>
    </message>
    <message>
        <source>十档</source>
        <translation>10 Levels</translation>
    </message>
    <message>
        <source>剩余</source>
        <translation>Left </translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTradeRatioWidget</name>
    <message>
        <source>买</source>
        <translation>B</translation>
    </message>
    <message>
        <source>卖</source>
        <translation>S</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTickByTickWidget</name>
    <message>
        <source>逐笔成交</source>
        <translation>Trades</translation>
    </message>
    <message>
        <source>盘前逐笔</source>
        <translation>Pre-market</translation>
    </message>
    <message>
        <source>盘中逐笔</source>
        <translation>Intraday</translation>
    </message>
    <message>
        <source>盘后逐笔</source>
        <translation>After-hours</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CContractAttributeWidget</name>
    <message>
        <source>合约属性</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>合约名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>合约代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>最后交易日</source>
        <translation>Last Trading Day</translation>
    </message>
    <message>
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>标的</source>
        <translation>Underlying</translation>
    </message>
    <message>
        <source>交易所</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>合约类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>合约规模</source>
        <translation>Contract Size</translation>
    </message>
    <message>
        <source>报价货币</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>最小变动单位</source>
        <translation>Tick Size</translation>
    </message>
    <message>
        <source>合约价值</source>
        <translation>Contract Value</translation>
    </message>
    <message>
        <source>交易时间</source>
        <translation>Trading Hours</translation>
    </message>
    <message>
        <source>所在时区</source>
        <translation>Time Zone</translation>
    </message>
    <message>
        <source>最新价</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>期权</source>
        <translation>Option</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CRelatedQuoteWidget</name>
    <message>
        <source>关联行情</source>
        <translation>Related</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CFutureQuotePageWidget</name>
    <message>
        <source>报价</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>   关联行情</source>
        <translation>   Related</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COpenPositionModel</name>
    <message>
        <source>合约名称</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>合约代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>买卖方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>持仓数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>最新价</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>成本价</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>浮动比例</source>
        <translation>Floating %</translation>
    </message>
    <message>
        <source>浮动盈亏</source>
        <translation>Floating P/L</translation>
    </message>
    <message>
        <source>浮动盈亏(HKD)</source>
        <translation>Floating P/L (HKD)</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPendOrderModel</name>
    <message>
        <source>合约名称</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>合约代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>买卖方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order Type</translation>
    </message>
    <message>
        <source>委托价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>止损触发价</source>
        <translation>Trigger Price</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. Fill Price</translation>
    </message>
    <message>
        <source>委托数量</source>
        <translation>Order Qty</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled Qty</translation>
    </message>
    <message>
        <source>追价</source>
        <translation>Chase</translation>
    </message>
    <message>
        <source>梯度</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>有效期类型</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>有效日期</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>港期保留时间</source>
        <translation>HKFE Session</translation>
    </message>
    <message>
        <source>委托时间</source>
        <translation>Order Time</translation>
    </message>
    <message>
        <source>委托状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>委托编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPendingOrderPage</name>
    <message>
        <source>改单</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>撤单</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>目前版本暂不支持更改此订单类型</source>
        <translation>This version cannot modify this order type</translation>
    </message>
    <message>
        <source>如需更改下单，请使用Norva Pro</source>
        <translation>To change the order, use Norva Pro</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisOrderModel</name>
    <message>
        <source>合约代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>买卖方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order Type</translation>
    </message>
    <message>
        <source>委托价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>止损触发价</source>
        <translation>Trigger Price</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. Fill Price</translation>
    </message>
    <message>
        <source>委托数量</source>
        <translation>Order Qty</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled Qty</translation>
    </message>
    <message>
        <source>追价</source>
        <translation>Chase</translation>
    </message>
    <message>
        <source>梯度</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>有效期类型</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>有效日期</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>港期保留时间</source>
        <translation>HKFE Session</translation>
    </message>
    <message>
        <source>委托时间</source>
        <translation>Order Time</translation>
    </message>
    <message>
        <source>委托状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>委托编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisOrderPage</name>
    <message>
        <source>开始时间</source>
        <translation>From</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>To</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>该时间段内无数据</source>
        <translation>No data in this period</translation>
    </message>
    <message>
        <source>未解锁交易，无法进行查询</source>
        <translation>Unlock trading to query</translation>
    </message>
    <message>
        <source>结束日期必须大于开始日期</source>
        <translation>The end date must be after the start date</translation>
    </message>
    <message>
        <source>查询区间不得超过90天</source>
        <translation>The period may not exceed 90 days</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COpenPositionMt5Model</name>
    <message>
        <source>交易品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>现价</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>开仓价</source>
        <translation>Open price</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>盈亏</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>S/L</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>T/P</translation>
    </message>
    <message>
        <source>库存费</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPostionMt5Page</name>
    <message>
        <source>全部平仓</source>
        <translation>Close all</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CAccountInfoMt5Widget</name>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>账户余额</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>权益数</source>
        <translation>Equity</translation>
    </message>
    <message>
        <source>保证金</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>保证金维持率</source>
        <translation>Margin level</translation>
    </message>
    <message>
        <source>总持仓盈亏</source>
        <translation>Total profit</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COderParamPanelMt5Logined</name>
    <message>
        <source>品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>价位</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>停损限价</source>
        <translation>Stop limit</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>Stop loss</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>Take profit</translation>
    </message>
    <message>
        <source>偏差</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>成交类型</source>
        <translation>Fill type</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>解锁交易</source>
        <translation>Unlock trading</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>交易</source>
        <translation>Trade</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelMt5Logined</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>确定要全部平仓吗？</source>
        <translation>Close all positions?</translation>
    </message>
    <message>
        <source>确定要撤除该订单吗？</source>
        <translation>Cancel this order?</translation>
    </message>
    <message>
        <source>订单已成交，撤单失败</source>
        <translation>The order was filled: it could not be cancelled</translation>
    </message>
    <message>
        <source>订单已成交，改单失败</source>
        <translation>The order was filled: it could not be changed</translation>
    </message>
    <message>
        <source>该条持仓已平仓</source>
        <translation>This position is already closed</translation>
    </message>
    <message>
        <source>该条持仓已平仓，改单失败</source>
        <translation>This position is already closed: it could not be changed</translation>
    </message>
</context>
<context>
    <name>CSelfBusinessBase</name>
    <message>
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>订单历史</source>
        <translation>Order history</translation>
    </message>
    <message>
        <source>存入资金</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>提取资金</source>
        <translation>Withdraw</translation>
    </message>
    <message>
        <source>内部转账</source>
        <translation>Internal transfer</translation>
    </message>
    <message>
        <source>货币兑换</source>
        <translation>Currency exchange</translation>
    </message>
    <message>
        <source>资金记录</source>
        <translation>Fund records</translation>
    </message>
    <message>
        <source>银行子账户</source>
        <translation>Bank sub-account</translation>
    </message>
    <message>
        <source>交易账户</source>
        <translation>Trading accounts</translation>
    </message>
    <message>
        <source>结构性产品</source>
        <translation>Structured products</translation>
    </message>
    <message>
        <source>我的银行卡</source>
        <translation>My bank cards</translation>
    </message>
    <message>
        <source>新股认购</source>
        <translation>IPO subscription</translation>
    </message>
    <message>
        <source>实时行情服务</source>
        <translation>Real-time quotes</translation>
    </message>
    <message>
        <source>常用</source>
        <translation>Frequently used</translation>
    </message>
    <message>
        <source>资金</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>服务</source>
        <translation>Services</translation>
    </message>
</context>
</TS>

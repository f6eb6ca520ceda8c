<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CBaseTableColumnMultiRowDelegate</name>
    <message>
        <source>报价延迟最少15分钟</source>
        <translation>Quotes delayed by at least 15 minutes</translation>
    </message>
</context>
<context>
    <name>CBaseTableHeader</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>CDockPanel</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>如需拖动改变布局，需先解锁布局。是否解锁？</source>
        <translation>The layout is locked. Unlock it to drag panels?</translation>
    </message>
</context>
<context>
    <name>CDockTabPage</name>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>复制页面</source>
        <translation>Copy page</translation>
    </message>
    <message>
        <source>关闭页面</source>
        <translation>Close page</translation>
    </message>
</context>
<context>
    <name>CDockWindow</name>
    <message>
        <source>布局还原</source>
        <translation>Restore layout</translation>
    </message>
</context>
<context>
    <name>CFloatDockTitleBtnWidget</name>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>复制页面</source>
        <translation>Copy page</translation>
    </message>
</context>
<context>
    <name>CHpfSmartKeyboardTableModel</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>CHttpBase</name>
    <message>
        <source>添加自选失败，参数错误</source>
        <translation>Could not add to the watchlist: invalid parameter</translation>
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
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CNetClient</name>
    <message>
        <source>网络线程上不能同步等待请求</source>
        <translation>A request cannot be awaited on the network thread</translation>
    </message>
    <message>
        <source>断开链接</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>应答已损坏</source>
        <translation>The answer arrived damaged</translation>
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
    <name>CQuoteDetailWidget</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CQuoteDisclaimerWidget</name>
    <message>
        <source>使用实时行情免责声明</source>
        <translation>Disclaimer</translation>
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
    <name>CSelfAccountBase</name>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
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
<context>
    <name>CZhongTaiClient</name>
    <message>
        <source>您的期货交易账号在其他设备登录，请检查是否您本人操作！</source>
        <translation>Your futures account logged in on another device. Please check that it was you!</translation>
    </message>
    <message>
        <source>链接已断开,无法发送请求</source>
        <translation>Disconnected: the request cannot be sent</translation>
    </message>
</context>
<context>
    <name>CZhongTaiSioClient</name>
    <message>
        <source>网络线程上不能同步等待请求</source>
        <translation>A request cannot be awaited on the network thread</translation>
    </message>
    <message>
        <source>请求无法发送</source>
        <translation>The request could not be sent</translation>
    </message>
    <message>
        <source>链接地址不安全,已拒绝</source>
        <translation>Insecure address refused</translation>
    </message>
    <message>
        <source>交易通道拒绝连接:</source>
        <translation>Trade channel refused the connection: </translation>
    </message>
    <message>
        <source>交易通道未应答:</source>
        <translation>Trade channel did not answer: </translation>
    </message>
    <message>
        <source>断开链接</source>
        <translation>Disconnected</translation>
    </message>
</context>
<context>
    <name>DockPanelTitle</name>
    <message>
        <source>账号信息</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>行情列表</source>
        <translation>Quote list</translation>
    </message>
    <message>
        <source>MT5</source>
        <translation>MT5</translation>
    </message>
    <message>
        <source>盈亏分析</source>
        <translation>P/L analysis</translation>
    </message>
    <message>
        <source>代理分润</source>
        <translation>Agent commission</translation>
    </message>
    <message>
        <source>资讯</source>
        <translation>News</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Undefined</translation>
    </message>
</context>
<context>
    <name>IBaseTable</name>
    <message>
        <source>自适应列宽</source>
        <translation>Fit column widths</translation>
    </message>
    <message>
        <source>调整格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>定制列</source>
        <translation>Customise columns</translation>
    </message>
    <message>
        <source>复制数据</source>
        <translation>Copy data</translation>
    </message>
    <message>
        <source>粘贴数据</source>
        <translation>Paste data</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>删除所有</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>锁定布局</source>
        <translation>Lock layout</translation>
    </message>
    <message>
        <source>解锁布局</source>
        <translation>Unlock layout</translation>
    </message>
</context>
<context>
    <name>IoserviceResult</name>
    <message>
        <source>已超时</source>
        <translation>Timed out</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>万</source>
        <translation>×10K</translation>
    </message>
    <message>
        <source>亿</source>
        <translation>×100M</translation>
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
        <translation>Turn. rate</translation>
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
    <message>
        <source>配置文件错误：</source>
        <translation>Configuration file error: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>初次登录,需设置密码</source>
        <translation>First login: set a password</translation>
    </message>
    <message>
        <source>系统错误</source>
        <translation>System error</translation>
    </message>
    <message>
        <source>系统暂时不可用</source>
        <translation>System temporarily unavailable</translation>
    </message>
    <message>
        <source>无效的请求</source>
        <translation>Invalid request</translation>
    </message>
    <message>
        <source>客户端未授权</source>
        <translation>Client not authorised</translation>
    </message>
    <message>
        <source>不支持的返回类型</source>
        <translation>Unsupported response type</translation>
    </message>
    <message>
        <source>无效范围</source>
        <translation>Invalid scope</translation>
    </message>
    <message>
        <source>无效终端</source>
        <translation>Invalid device</translation>
    </message>
    <message>
        <source>无效权限</source>
        <translation>Invalid permission</translation>
    </message>
    <message>
        <source>不支持的权限类型</source>
        <translation>Unsupported grant type</translation>
    </message>
    <message>
        <source>无效的重定向uri</source>
        <translation>Invalid redirect URI</translation>
    </message>
    <message>
        <source>无效的认证码</source>
        <translation>Invalid verification code</translation>
    </message>
    <message>
        <source>无效的访问令牌</source>
        <translation>Invalid access token</translation>
    </message>
    <message>
        <source>无效的刷新令牌</source>
        <translation>Invalid refresh token</translation>
    </message>
    <message>
        <source>过期的访问令牌</source>
        <translation>Access token expired</translation>
    </message>
    <message>
        <source>过期的刷新令牌</source>
        <translation>Refresh token expired</translation>
    </message>
    <message>
        <source>系统拒绝访问</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>参数错误</source>
        <translation>Invalid parameter</translation>
    </message>
    <message>
        <source>找不到相应的用户</source>
        <translation>User not found</translation>
    </message>
    <message>
        <source>目前不支持此账户在Norva Pylon登入</source>
        <translation>This account cannot log in to Norva Pylon yet</translation>
    </message>
    <message>
        <source>不支持的密码类型</source>
        <translation>Unsupported password type</translation>
    </message>
    <message>
        <source>未匹配到该设备</source>
        <translation>Device not found</translation>
    </message>
    <message>
        <source>电话号码为空</source>
        <translation>Phone number is empty</translation>
    </message>
    <message>
        <source>手机号码格式异常</source>
        <translation>Invalid mobile number</translation>
    </message>
    <message>
        <source>密码长度需在6到16位</source>
        <translation>The password must have 6 to 16 characters</translation>
    </message>
    <message>
        <source>密码包含不支持的字符</source>
        <translation>The password holds unsupported characters</translation>
    </message>
    <message>
        <source>密码格式错误</source>
        <translation>Invalid password format</translation>
    </message>
    <message>
        <source>新添的邮件已经存在</source>
        <translation>This e-mail address is already registered</translation>
    </message>
    <message>
        <source>新添的电话号码已经存在</source>
        <translation>This phone number is already registered</translation>
    </message>
    <message>
        <source>用户不存在</source>
        <translation>User does not exist</translation>
    </message>
    <message>
        <source>电话号码或者邮箱不能为空</source>
        <translation>Enter a phone number or an e-mail address</translation>
    </message>
    <message>
        <source>邮箱格式错误</source>
        <translation>Invalid e-mail address</translation>
    </message>
    <message>
        <source>参数格式错误</source>
        <translation>Invalid parameter format</translation>
    </message>
    <message>
        <source>用户设备不存在</source>
        <translation>Device does not exist</translation>
    </message>
    <message>
        <source>密码非空</source>
        <translation>Enter a password</translation>
    </message>
    <message>
        <source>密码错误次数过多，需用短信登陆一次</source>
        <translation>Too many wrong passwords: log in once with an SMS code</translation>
    </message>
    <message>
        <source>电话号码无效</source>
        <translation>Invalid phone number</translation>
    </message>
    <message>
        <source>昵称太长</source>
        <translation>Nickname too long</translation>
    </message>
    <message>
        <source>没设置密码</source>
        <translation>No password set</translation>
    </message>
    <message>
        <source>邮箱验证码错误</source>
        <translation>Wrong e-mail verification code</translation>
    </message>
    <message>
        <source>邮箱验证超过当日最高次数</source>
        <translation>Daily e-mail verification limit reached</translation>
    </message>
    <message>
        <source>短信验证超过当日限制</source>
        <translation>Daily SMS verification limit reached</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>上海期货交易所</source>
        <translation>Shanghai Futures Exchange</translation>
    </message>
    <message>
        <source>大连商品交易所</source>
        <translation>Dalian Commodity Exchange</translation>
    </message>
    <message>
        <source>郑州商品交易所</source>
        <translation>Zhengzhou Commodity Exchange</translation>
    </message>
    <message>
        <source>中国金融期货交易所</source>
        <translation>China Financial Futures Exchange</translation>
    </message>
    <message>
        <source>上海能源交易所</source>
        <translation>Shanghai International Energy Exchange</translation>
    </message>
    <message>
        <source>上海证券交易所</source>
        <translation>Shanghai Stock Exchange</translation>
    </message>
    <message>
        <source>深圳证券交易所</source>
        <translation>Shenzhen Stock Exchange</translation>
    </message>
    <message>
        <source>渤海商品交易所</source>
        <translation>Bohai Commodity Exchange</translation>
    </message>
    <message>
        <source>上海黄金交易所</source>
        <translation>Shanghai Gold Exchange</translation>
    </message>
    <message>
        <source>纽约商品交易所</source>
        <translation>COMEX</translation>
    </message>
    <message>
        <source>纽约黄金交易所</source>
        <translation>New York gold exchange</translation>
    </message>
    <message>
        <source>芝加哥商品交易所</source>
        <translation>Chicago Mercantile Exchange</translation>
    </message>
    <message>
        <source>新加坡交易所</source>
        <translation>Singapore Exchange</translation>
    </message>
    <message>
        <source>香港证券交易所</source>
        <translation>Stock Exchange of Hong Kong</translation>
    </message>
    <message>
        <source>香港期货交易所</source>
        <translation>Hong Kong Futures Exchange</translation>
    </message>
    <message>
        <source>美国证券交易所</source>
        <translation>NYSE American</translation>
    </message>
    <message>
        <source>澳大利亚证券交易所</source>
        <translation>Australian Securities Exchange</translation>
    </message>
    <message>
        <source>马来西亚衍生品交易所</source>
        <translation>Bursa Malaysia Derivatives</translation>
    </message>
    <message>
        <source>芝加哥期权交易所</source>
        <translation>Chicago Board Options Exchange</translation>
    </message>
    <message>
        <source>迪拜黄金与商品交易所</source>
        <translation>Dubai Gold &amp; Commodities Exchange</translation>
    </message>
    <message>
        <source>迪拜商品交易所</source>
        <translation>Dubai Mercantile Exchange</translation>
    </message>
    <message>
        <source>欧洲衍生商品交易所</source>
        <translation>Eurex</translation>
    </message>
    <message>
        <source>泛欧交易所</source>
        <translation>Euronext</translation>
    </message>
    <message>
        <source>ICE加拿大期货交易所</source>
        <translation>ICE Futures Canada</translation>
    </message>
    <message>
        <source>ICE欧洲期货交易所</source>
        <translation>ICE Futures Europe</translation>
    </message>
    <message>
        <source>ICE新加坡交易所</source>
        <translation>ICE Futures Singapore</translation>
    </message>
    <message>
        <source>ICE美国期货交易所</source>
        <translation>ICE Futures US</translation>
    </message>
    <message>
        <source>伦敦金属交易所</source>
        <translation>London Metal Exchange</translation>
    </message>
    <message>
        <source>大阪交易所</source>
        <translation>Osaka Exchange</translation>
    </message>
    <message>
        <source>台湾期货交易所</source>
        <translation>Taiwan Futures Exchange</translation>
    </message>
    <message>
        <source>泰国期货交易所</source>
        <translation>Thailand Futures Exchange</translation>
    </message>
    <message>
        <source>东京商品交易所</source>
        <translation>Tokyo Commodity Exchange</translation>
    </message>
    <message>
        <source>东京证券交易所</source>
        <translation>Tokyo Stock Exchange</translation>
    </message>
    <message>
        <source>未知类型</source>
        <translation>Unknown type</translation>
    </message>
    <message>
        <source>指数期货</source>
        <translation>Index futures</translation>
    </message>
    <message>
        <source>个股期货</source>
        <translation>Stock futures</translation>
    </message>
    <message>
        <source>外汇期货</source>
        <translation>Currency futures</translation>
    </message>
    <message>
        <source>利率期货</source>
        <translation>Interest rate futures</translation>
    </message>
    <message>
        <source>商品期货</source>
        <translation>Commodity futures</translation>
    </message>
    <message>
        <source>能源化工期货</source>
        <translation>Energy and chemical futures</translation>
    </message>
    <message>
        <source>金属期货</source>
        <translation>Metal futures</translation>
    </message>
    <message>
        <source>农产品期货</source>
        <translation>Agricultural futures</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>磁盘空间不足，保存失败</source>
        <translation>Not enough disk space: save failed</translation>
    </message>
    <message>
        <source>保存失败：</source>
        <translation>Save failed: </translation>
    </message>
    <message>
        <source>无法读取系统钥匙串：本次运行不读取已保存的用户和窗口布局，也不会保存它们</source>
        <translation>The system keychain cannot be read: saved users and window layouts are neither read nor saved in this run</translation>
    </message>
    <message>
        <source>卖价</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>买价</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>点差</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>止损位</source>
        <translation>S/L</translation>
    </message>
    <message>
        <source>执行模式</source>
        <translation>Execution</translation>
    </message>
    <message>
        <source>最高卖价</source>
        <translation>Highest bid</translation>
    </message>
    <message>
        <source>最低卖价</source>
        <translation>Lowest bid</translation>
    </message>
    <message>
        <source>最高买价</source>
        <translation>Highest ask</translation>
    </message>
    <message>
        <source>最低买价</source>
        <translation>Lowest ask</translation>
    </message>
    <message>
        <source>盘前价</source>
        <translation>Pre-mkt</translation>
    </message>
    <message>
        <source>盘前涨跌幅</source>
        <translation>Pre-mkt chg%</translation>
    </message>
    <message>
        <source>盘前涨跌额</source>
        <translation>Pre-mkt chg</translation>
    </message>
    <message>
        <source>盘后价</source>
        <translation>After-hrs</translation>
    </message>
    <message>
        <source>盘后涨跌幅</source>
        <translation>After-hrs chg%</translation>
    </message>
    <message>
        <source>盘后涨跌额</source>
        <translation>After-hrs chg</translation>
    </message>
    <message>
        <source>限价跌势触发</source>
        <translation>Limit, triggered on a fall</translation>
    </message>
    <message>
        <source>限价升势触发</source>
        <translation>Limit, triggered on a rise</translation>
    </message>
    <message>
        <source>成交价</source>
        <translation>Fill price</translation>
    </message>
    <message>
        <source>趋势</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>交易量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>盈亏</source>
        <translation>P/L</translation>
    </message>
    <message>
        <source>库存费</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>成交号</source>
        <translation>Deal No.</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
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
        <source>当天</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>指定</source>
        <translation>Specified</translation>
    </message>
    <message>
        <source>指定日</source>
        <translation>Specified day</translation>
    </message>
    <message>
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>添加自选失败，%1</source>
        <translation>Could not add to the watchlist: %1</translation>
    </message>
    <message>
        <source>删除自选失败，%1</source>
        <translation>Could not remove from the watchlist: %1</translation>
    </message>
</context>
<context>
    <name>norva::pylon::bussiness::CBussinessCenter</name>
    <message>
        <source>获取账号信息失败</source>
        <translation>Could not get the account information</translation>
    </message>
    <message>
        <source>成功登录...</source>
        <translation>Logged in...</translation>
    </message>
    <message>
        <source>初始化订阅/查询服务失败</source>
        <translation>Quote or query service failed to start</translation>
    </message>
    <message>
        <source>获取查询地址失败</source>
        <translation>Could not get the query address</translation>
    </message>
    <message>
        <source>获取订阅地址失败</source>
        <translation>Could not get the quote address</translation>
    </message>
    <message>
        <source>正在初始化订阅服务...</source>
        <translation>Starting the quote service...</translation>
    </message>
    <message>
        <source>行情中心连接失败...</source>
        <translation>Quote centre connection failed...</translation>
    </message>
    <message>
        <source>行情中心登录失败：</source>
        <translation>Quote centre login failed: </translation>
    </message>
    <message>
        <source>正在同步合约列表...</source>
        <translation>Syncing the contract list...</translation>
    </message>
    <message>
        <source>订阅服务</source>
        <translation>Quote service</translation>
    </message>
    <message>
        <source>QuoteMsgCarrier解析失败...</source>
        <translation>Quote message could not be read...</translation>
    </message>
    <message>
        <source>登录返回解析失败...</source>
        <translation>The login reply could not be read...</translation>
    </message>
    <message>
        <source>行情中心连接成功...</source>
        <translation>Quote centre connected...</translation>
    </message>
    <message>
        <source>登录失败,错误信息:</source>
        <translation>Login failed, error: </translation>
    </message>
    <message>
        <source>,错误码:</source>
        <translation>, error code:</translation>
    </message>
    <message>
        <source>正在同步板块成分股列表...</source>
        <translation>Syncing sector constituents...</translation>
    </message>
    <message>
        <source>正在获取新股汇总信息...</source>
        <translation>Loading IPO summary...</translation>
    </message>
    <message>
        <source>正在初始化查询服务...</source>
        <translation>Starting the query service...</translation>
    </message>
    <message>
        <source>查询中心连接失败...</source>
        <translation>Query centre connection failed...</translation>
    </message>
    <message>
        <source>查询中心连接成功...</source>
        <translation>Query centre connected...</translation>
    </message>
    <message>
        <source>订阅服务重连失败</source>
        <translation>Quote service reconnection failed</translation>
    </message>
    <message>
        <source>查询服务重连失败</source>
        <translation>Query service reconnection failed</translation>
    </message>
    <message>
        <source>正在初始化订阅服务...
正在第%1次重连订阅服务...</source>
        <translation>Starting the quote service...
Reconnecting the quote service, attempt %1...</translation>
    </message>
    <message>
        <source>正在初始化查询服务...
正在第%1次重连查询服务...</source>
        <translation>Starting the query service...
Reconnecting the query service, attempt %1...</translation>
    </message>
</context>
<context>
    <name>norva::pylon::oms::COmsClient</name>
    <message>
        <source>链接地址不安全,已拒绝</source>
        <translation>Insecure address refused</translation>
    </message>
    <message>
        <source>该链接不支持此请求</source>
        <translation>This link does not support the request</translation>
    </message>
    <message>
        <source>链接已断开,无法发送请求</source>
        <translation>Disconnected: the request cannot be sent</translation>
    </message>
    <message>
        <source>断开链接</source>
        <translation>Disconnected</translation>
    </message>
</context>
<context>
    <name>norva::pylon::proxy::CProxyClient</name>
    <message>
        <source>获取账号信息失败</source>
        <translation>Could not get the account information</translation>
    </message>
    <message>
        <source>正在登录...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>正在同步自选列表...</source>
        <translation>Syncing the watchlist...</translation>
    </message>
    <message>
        <source>正在获取账号列表...</source>
        <translation>Loading the account list...</translation>
    </message>
    <message>
        <source>正在获取用户信息、交易信息...</source>
        <translation>Loading user and trading data...</translation>
    </message>
    <message>
        <source>自动登录失败,请重新扫码登录</source>
        <translation>Automatic login failed. Scan the QR code again</translation>
    </message>
</context>
<context>
    <name>norva::pylon::proxy::CProxyQuoteClient</name>
    <message>
        <source>重复获取合约列表</source>
        <translation>The contract list is already being fetched</translation>
    </message>
    <message>
        <source>行情订阅服务器获取失败</source>
        <translation>Could not get the quote server</translation>
    </message>
    <message>
        <source>合约列表获取失败</source>
        <translation>The contract list could not be fetched</translation>
    </message>
    <message>
        <source>合约列表获取为空</source>
        <translation>The contract list came back empty</translation>
    </message>
</context>
<context>
    <name>norva::pylon::tradehelper::CAccHelper</name>
    <message>
        <source>停用</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>休眠</source>
        <translation>Dormant</translation>
    </message>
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
        <translation>Securities Day Trading</translation>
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
</context>
<context>
    <name>norva::pylon::tradehelper::CFutureHelper</name>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>竞价市价单</source>
        <translation>Auction market order</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <source>API未初始化</source>
        <translation>API not initialised</translation>
    </message>
    <message>
        <source>需要动态认证</source>
        <translation>Dynamic verification required</translation>
    </message>
    <message>
        <source>没有绑定二次认证信息</source>
        <translation>No second verification is bound</translation>
    </message>
    <message>
        <source>未知货币</source>
        <translation>Unknown currency</translation>
    </message>
    <message>
        <source>人民币资金-</source>
        <translation>RMB funds - </translation>
    </message>
    <message>
        <source>美元资金-</source>
        <translation>USD funds - </translation>
    </message>
    <message>
        <source>港币资金-</source>
        <translation>HKD funds - </translation>
    </message>
    <message>
        <source>欧元资金-</source>
        <translation>EUR funds - </translation>
    </message>
    <message>
        <source>英镑资金-</source>
        <translation>GBP funds - </translation>
    </message>
    <message>
        <source>日元资金-</source>
        <translation>JPY funds - </translation>
    </message>
    <message>
        <source>澳大利亚元资金-</source>
        <translation>AUD funds - </translation>
    </message>
    <message>
        <source>加拿大元资金-</source>
        <translation>CAD funds - </translation>
    </message>
    <message>
        <source>瑞士法郎资金-</source>
        <translation>CHF funds - </translation>
    </message>
    <message>
        <source>离岸人民币-</source>
        <translation>CNH - </translation>
    </message>
    <message>
        <source>马来西亚令吉资金-</source>
        <translation>MYR funds - </translation>
    </message>
    <message>
        <source>新加坡元资金-</source>
        <translation>SGD funds - </translation>
    </message>
    <message>
        <source>新台币资金-</source>
        <translation>TWD funds - </translation>
    </message>
    <message>
        <source>人民币</source>
        <translation>RMB</translation>
    </message>
    <message>
        <source>美元</source>
        <translation>USD</translation>
    </message>
    <message>
        <source>港币</source>
        <translation>HKD</translation>
    </message>
    <message>
        <source>欧元</source>
        <translation>EUR</translation>
    </message>
    <message>
        <source>英镑</source>
        <translation>GBP</translation>
    </message>
    <message>
        <source>日元</source>
        <translation>JPY</translation>
    </message>
    <message>
        <source>澳大利亚元</source>
        <translation>AUD</translation>
    </message>
    <message>
        <source>加拿大元</source>
        <translation>CAD</translation>
    </message>
    <message>
        <source>瑞士法郎</source>
        <translation>CHF</translation>
    </message>
    <message>
        <source>中国离岸人民币</source>
        <translation>Offshore RMB</translation>
    </message>
    <message>
        <source>马来西亚令吉</source>
        <translation>MYR</translation>
    </message>
    <message>
        <source>新加坡元</source>
        <translation>SGD</translation>
    </message>
    <message>
        <source>新台币</source>
        <translation>TWD</translation>
    </message>
    <message>
        <source>离岸人民币</source>
        <translation>CNH</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>市价单</source>
        <translation>Market order</translation>
    </message>
    <message>
        <source>限价单</source>
        <translation>Limit order</translation>
    </message>
    <message>
        <source>市价止盈止损</source>
        <translation>Market stop</translation>
    </message>
    <message>
        <source>限价止盈止损</source>
        <translation>Stop limit</translation>
    </message>
    <message>
        <source>期权行权</source>
        <translation>Option exercised</translation>
    </message>
    <message>
        <source>期权弃权</source>
        <translation>Option abandoned</translation>
    </message>
    <message>
        <source>询价</source>
        <translation>Request for quote</translation>
    </message>
    <message>
        <source>应价</source>
        <translation>Respond to quote</translation>
    </message>
    <message>
        <source>冰山单</source>
        <translation>Iceberg order</translation>
    </message>
    <message>
        <source>影子单</source>
        <translation>Shadow order</translation>
    </message>
    <message>
        <source>互换</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>证券锁定</source>
        <translation>Securities locked</translation>
    </message>
    <message>
        <source>证券解锁</source>
        <translation>Securities unlocked</translation>
    </message>
    <message>
        <source>增强限价单</source>
        <translation>Enhanced limit order</translation>
    </message>
    <message>
        <source>条件单</source>
        <translation>Conditional order</translation>
    </message>
    <message>
        <source>追踪止损单</source>
        <translation>Trailing stop</translation>
    </message>
    <message>
        <source>牛熊单</source>
        <translation>CBBC order</translation>
    </message>
    <message>
        <source>补录订单</source>
        <translation>Entered order</translation>
    </message>
    <message>
        <source>终端提交</source>
        <translation>Submitted</translation>
    </message>
    <message>
        <source>已受理</source>
        <translation>Accepted</translation>
    </message>
    <message>
        <source>策略待触发</source>
        <translation>Strategy pending</translation>
    </message>
    <message>
        <source>交易所待触发</source>
        <translation>Pending at exchange</translation>
    </message>
    <message>
        <source>已排队</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>部分成交</source>
        <translation>Partly filled</translation>
    </message>
    <message>
        <source>完全成交</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>待撤消(排队临时状态)</source>
        <translation>Cancelling (queued)</translation>
    </message>
    <message>
        <source>待修改(排队临时状态)</source>
        <translation>Modifying (queued)</translation>
    </message>
    <message>
        <source>完全撤单</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>已撤余单</source>
        <translation>Partly filled, rest cancelled</translation>
    </message>
    <message>
        <source>指令失败</source>
        <translation>Instruction failed</translation>
    </message>
    <message>
        <source>策略删除</source>
        <translation>Strategy deleted</translation>
    </message>
    <message>
        <source>已挂起</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>到期删除</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>已生效</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>已申请</source>
        <translation>Requested</translation>
    </message>
    <message>
        <source>等待提交</source>
        <translation>Waiting to submit</translation>
    </message>
    <message>
        <source>当日有效</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>长期有效</source>
        <translation>Good till cancelled</translation>
    </message>
    <message>
        <source>限期有效</source>
        <translation>Good till Date</translation>
    </message>
    <message>
        <source>即时部分</source>
        <translation>Fill and kill</translation>
    </message>
    <message>
        <source>即时全部</source>
        <translation>Fill or kill</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>未定义推送类型</source>
        <translation>Undefined push type</translation>
    </message>
    <message>
        <source>未定义响应类型</source>
        <translation>Undefined response type</translation>
    </message>
    <message>
        <source>未定义请求类型</source>
        <translation>Undefined request type</translation>
    </message>
    <message>
        <source>心跳超时</source>
        <translation>Heartbeat timed out</translation>
    </message>
    <message>
        <source>用户未登录</source>
        <translation>User not logged in</translation>
    </message>
    <message>
        <source>session校验失败</source>
        <translation>Session check failed</translation>
    </message>
    <message>
        <source>解析请求信息失败</source>
        <translation>The request could not be read</translation>
    </message>
</context>
<context>
    <name>norva::pylon::tradehelper::CMt5Helper</name>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>结余操作</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>信贷操作</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>其他费用/出金</source>
        <translation>Other fees/withdrawal</translation>
    </message>
    <message>
        <source>更正操作</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>红利</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>每日手续费</source>
        <translation>Daily commission</translation>
    </message>
    <message>
        <source>每月手续费</source>
        <translation>Monthly commission</translation>
    </message>
    <message>
        <source>每日代理手续费</source>
        <translation>Daily agent commission</translation>
    </message>
    <message>
        <source>每月代理手续费</source>
        <translation>Monthly agent commission</translation>
    </message>
    <message>
        <source>年利息累计</source>
        <translation>Annual interest</translation>
    </message>
    <message>
        <source>已取消的买入交易</source>
        <translation>Cancelled buy deal</translation>
    </message>
    <message>
        <source>已取消的卖出交易</source>
        <translation>Cancelled sell deal</translation>
    </message>
    <message>
        <source>股息操作</source>
        <translation>Dividend</translation>
    </message>
    <message>
        <source>免税股息操作</source>
        <translation>Tax-free dividend</translation>
    </message>
    <message>
        <source>收税</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>收取代理手续费</source>
        <translation>Agent commission charged</translation>
    </message>
    <message>
        <source>与强制平仓事件后的负资产账户补偿相关的操作</source>
        <translation>Compensation for negative balance after a stop out</translation>
    </message>
    <message>
        <source>买入限价</source>
        <translation>Buy limit</translation>
    </message>
    <message>
        <source>卖出限价</source>
        <translation>Sell limit</translation>
    </message>
    <message>
        <source>买入止损</source>
        <translation>Buy stop</translation>
    </message>
    <message>
        <source>卖出止损</source>
        <translation>Sell stop</translation>
    </message>
    <message>
        <source>买入止损限价</source>
        <translation>Buy stop limit</translation>
    </message>
    <message>
        <source>卖出止损限价</source>
        <translation>Sell stop limit</translation>
    </message>
    <message>
        <source>全部平仓</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>已开始</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>已下达</source>
        <translation>Placed</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>部分成交</source>
        <translation>Partly filled</translation>
    </message>
    <message>
        <source>已成交</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>已拒绝</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>要下达的（由网关）传递的订单</source>
        <translation>Order to place (from the gateway)</translation>
    </message>
    <message>
        <source>要修改的（由网关）传递的订单</source>
        <translation>Order to modify (from the gateway)</translation>
    </message>
    <message>
        <source>要删除的（由网关）传递的订单</source>
        <translation>Order to delete (from the gateway)</translation>
    </message>
    <message>
        <source>全部或取消</source>
        <translation>Fill or kill</translation>
    </message>
    <message>
        <source>成功完成。</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>成功完成，没有返回的信息。</source>
        <translation>Done, nothing returned.</translation>
    </message>
    <message>
        <source>正要进行请求。</source>
        <translation>Request in progress.</translation>
    </message>
    <message>
        <source>已接受的请求。</source>
        <translation>Request accepted.</translation>
    </message>
    <message>
        <source>已处理的请求。</source>
        <translation>Request processed.</translation>
    </message>
    <message>
        <source>重新报价响应请求。</source>
        <translation>Requote.</translation>
    </message>
    <message>
        <source>价格响应请求。</source>
        <translation>Prices in answer to the request.</translation>
    </message>
    <message>
        <source>已拒绝的请求。</source>
        <translation>Request rejected.</translation>
    </message>
    <message>
        <source>已取消的请求。</source>
        <translation>Request cancelled.</translation>
    </message>
    <message>
        <source>因请求而提交的订单。</source>
        <translation>Order placed in answer to the request.</translation>
    </message>
    <message>
        <source>已实现的请求。</source>
        <translation>Request done.</translation>
    </message>
    <message>
        <source>已部分实现的请求。</source>
        <translation>Request partly done.</translation>
    </message>
    <message>
        <source>请求的常规错误。</source>
        <translation>Request error.</translation>
    </message>
    <message>
        <source>请求已超时。</source>
        <translation>Request timed out.</translation>
    </message>
    <message>
        <source>无效请求。</source>
        <translation>Invalid request.</translation>
    </message>
    <message>
        <source>无效量。</source>
        <translation>Invalid volume.</translation>
    </message>
    <message>
        <source>无效价格。</source>
        <translation>Invalid price.</translation>
    </message>
    <message>
        <source>错误止损水平或价格。</source>
        <translation>Invalid stops.</translation>
    </message>
    <message>
        <source>禁用交易。</source>
        <translation>Trading disabled.</translation>
    </message>
    <message>
        <source>关闭市场。</source>
        <translation>Market closed.</translation>
    </message>
    <message>
        <source>没有足够的钱款。</source>
        <translation>Not enough money.</translation>
    </message>
    <message>
        <source>价格已变化。</source>
        <translation>Prices changed.</translation>
    </message>
    <message>
        <source>无价格。</source>
        <translation>No prices.</translation>
    </message>
    <message>
        <source>无效订单到期。</source>
        <translation>Invalid order expiry.</translation>
    </message>
    <message>
        <source>已更改订单。</source>
        <translation>Order changed.</translation>
    </message>
    <message>
        <source>太多交易请求。</source>
        <translation>Too many trade requests.</translation>
    </message>
    <message>
        <source>请求不包含更改。</source>
        <translation>The request changes nothing.</translation>
    </message>
    <message>
        <source>服务器上禁用的自动交易。</source>
        <translation>Automated trading disabled on the server.</translation>
    </message>
    <message>
        <source>客户端上禁用的自动交易。</source>
        <translation>Automated trading disabled in the client.</translation>
    </message>
    <message>
        <source>交易员封锁的请求。</source>
        <translation>Request blocked by the dealer.</translation>
    </message>
    <message>
        <source>因订单或持仓接近市场而未能进行的修改。</source>
        <translation>Too close to the market to modify.</translation>
    </message>
    <message>
        <source>成交模式不受支持。</source>
        <translation>Filling mode not supported.</translation>
    </message>
    <message>
        <source>无连接。</source>
        <translation>No connection.</translation>
    </message>
    <message>
        <source>仅被允许实账户。</source>
        <translation>Only live accounts are allowed.</translation>
    </message>
    <message>
        <source>已达到订单数的限制。</source>
        <translation>Order limit reached.</translation>
    </message>
    <message>
        <source>已达到量限制。</source>
        <translation>Volume limit reached.</translation>
    </message>
    <message>
        <source>无效或被禁止的订单类型。</source>
        <translation>Invalid or prohibited order type.</translation>
    </message>
    <message>
        <source>已经平仓。例如，尝试修改已经平仓的止损水平时显示该错误。</source>
        <translation>The position is already closed.</translation>
    </message>
    <message>
        <source>用于内部目的。</source>
        <translation>For internal use.</translation>
    </message>
    <message>
        <source>要平仓的量超过持仓的当前量。</source>
        <translation>The volume to close exceeds the position.</translation>
    </message>
    <message>
        <source>要平仓的订单已经存在。</source>
        <translation>A close order already exists.</translation>
    </message>
    <message>
        <source>开仓数达到限制。</source>
        <translation>Open position limit reached.</translation>
    </message>
    <message>
        <source>已拒绝的请求，已取消的订单。</source>
        <translation>Request rejected, order cancelled.</translation>
    </message>
    <message>
        <source>拒绝请求，因为针对交易品种设置了“仅允许买入持仓”规则。</source>
        <translation>Rejected: the symbol allows long positions only.</translation>
    </message>
    <message>
        <source>拒绝请求，因为针对交易品种设置了“仅允许卖出持仓”规则。</source>
        <translation>Rejected: the symbol allows short positions only.</translation>
    </message>
    <message>
        <source>拒绝请求，因为针对交易品种设置了“仅允许平仓”规则。</source>
        <translation>Rejected: the symbol allows closing only.</translation>
    </message>
    <message>
        <source>根据FIFO规则不允许平仓。</source>
        <translation>Closing not allowed by the FIFO rule.</translation>
    </message>
    <message>
        <source>禁止开相反的仓位和下相反的指令。</source>
        <translation>Opposite positions and orders are not allowed.</translation>
    </message>
    <message>
        <source>开仓</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>平仓</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>反手</source>
        <translation>INOUT</translation>
    </message>
    <message>
        <source>对冲平仓</source>
        <translation>OUT_BY</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>解析请求信息失败</source>
        <translation>The request could not be read</translation>
    </message>
    <message>
        <source>账号登录超时</source>
        <translation>The account login timed out</translation>
    </message>
    <message>
        <source>未定义请求类型</source>
        <translation>Undefined request type</translation>
    </message>
    <message>
        <source>只读登录</source>
        <translation>Read-only login</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>网关系统错误</source>
        <translation>Gateway system error</translation>
    </message>
    <message>
        <source>session校验失败</source>
        <translation>Session check failed</translation>
    </message>
    <message>
        <source>密码服务错误</source>
        <translation>Password service error</translation>
    </message>
    <message>
        <source>过期时间必须晚于当前时间</source>
        <translation>The expiry time must be later than now</translation>
    </message>
</context>
<context>
    <name>norva::pylon::tradehelper::CStockHelper</name>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>竞价限价盘</source>
        <translation>At-auction limit</translation>
    </message>
    <message>
        <source>竞价市价盘</source>
        <translation>At-auction order</translation>
    </message>
    <message>
        <source>限价盘</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>增强限价盘</source>
        <translation>Enhanced limit</translation>
    </message>
    <message>
        <source>特别限价盘</source>
        <translation>Special limit</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>批核中</source>
        <translation>Under review</translation>
    </message>
    <message>
        <source>处理中</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>已排队</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>已拒绝</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>部分成交</source>
        <translation>Partly filled</translation>
    </message>
    <message>
        <source>全部成交</source>
        <translation>Filled</translation>
    </message>
    <message>
        <source>已撤单</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>当日有效</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>即时部分</source>
        <translation>Fill and kill</translation>
    </message>
    <message>
        <source>即时全部</source>
        <translation>Fill or kill</translation>
    </message>
    <message>
        <source>限期有效</source>
        <translation>Good till Date</translation>
    </message>
    <message>
        <source>长期有效</source>
        <translation>Good till cancelled</translation>
    </message>
</context>
<context>
    <name>norva::pylon::tradehelper::CTradeHelper</name>
    <message>
        <source>未识别状态</source>
        <translation>Unknown status</translation>
    </message>
    <message>
        <source>收盘价</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>交易中</source>
        <translation>Trading</translation>
    </message>
    <message>
        <source>未开市</source>
        <translation>Not open</translation>
    </message>
    <message>
        <source>休市中</source>
        <translation>Market break</translation>
    </message>
    <message>
        <source>竞价</source>
        <translation>Auction</translation>
    </message>
    <message>
        <source>停牌</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>开盘前竞价</source>
        <translation>Pre-open auction</translation>
    </message>
    <message>
        <source>开市前</source>
        <translation>Pre-open</translation>
    </message>
    <message>
        <source>收市竞价</source>
        <translation>Closing auction</translation>
    </message>
    <message>
        <source>暗盘交易中</source>
        <translation>Grey market</translation>
    </message>
    <message>
        <source>未上市</source>
        <translation>Not listed</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Halted</translation>
    </message>
    <message>
        <source>午间休市</source>
        <translation>Lunch break</translation>
    </message>
    <message>
        <source>已收盘</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>复牌</source>
        <translation>Resumed</translation>
    </message>
    <message>
        <source>停止交易</source>
        <translation>Trading stopped</translation>
    </message>
    <message>
        <source>暂停交易</source>
        <translation>Trading halted</translation>
    </message>
    <message>
        <source>仅有效期报价</source>
        <translation>Quotes only</translation>
    </message>
    <message>
        <source>盘前交易</source>
        <translation>Pre-market</translation>
    </message>
    <message>
        <source>盘后交易</source>
        <translation>After-hours</translation>
    </message>
    <message>
        <source>盘中</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>盘前</source>
        <translation>Pre</translation>
    </message>
    <message>
        <source>盘后</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>最新行情未到，请稍后下单</source>
        <translation>The latest quote has not come yet. Please order once it has.</translation>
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
    <name>norva::pylon::ui::CAccountInfoStocksWidget</name>
    <message>
        <source>港股</source>
        <translation>HK Stocks</translation>
    </message>
    <message>
        <source>美股</source>
        <translation>US Stocks</translation>
    </message>
    <message>
        <source>市场</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>总资产</source>
        <translation>Total assets</translation>
    </message>
    <message>
        <source>总市值</source>
        <translation>Market value</translation>
    </message>
    <message>
        <source>可用购买力</source>
        <translation>Buying power</translation>
    </message>
    <message>
        <source>净现金结余</source>
        <translation>Net cash balance</translation>
    </message>
    <message>
        <source>浮动盈亏</source>
        <translation>Floating P/L</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CAccountInfoWidget</name>
    <message>
        <source>基币汇总-</source>
        <translation>Base total-</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>当前权益</source>
        <translation>Equity</translation>
    </message>
    <message>
        <source>持仓盈亏</source>
        <translation>Floating P/L</translation>
    </message>
    <message>
        <source>可用保证金</source>
        <translation>Free margin</translation>
    </message>
    <message>
        <source>平仓盈亏</source>
        <translation>Realised P/L</translation>
    </message>
    <message>
        <source>风险率</source>
        <translation>Risk ratio</translation>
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
    <name>norva::pylon::ui::CBaseTablePosiontionRowDelegate</name>
    <message>
        <source>报价延迟最少15分钟</source>
        <translation>Quotes delayed by at least 15 minutes</translation>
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
    <message>
        <source>修改期货交易密码超时，结果未知，请稍后确认</source>
        <translation>The futures trade password change timed out; its result is unknown, please check later</translation>
    </message>
    <message>
        <source>修改证券交易密码超时，结果未知，请稍后确认</source>
        <translation>The securities trade password change timed out; its result is unknown, please check later</translation>
    </message>
    <message>
        <source>修改外汇交易密码超时，结果未知，请稍后确认</source>
        <translation>The forex trade password change timed out; its result is unknown, please check later</translation>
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
    <name>norva::pylon::ui::CCodeCountdown</name>
    <message>
        <source>秒后重新获取</source>
        <translation> s to resend</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get code</translation>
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
        <translation>For your account&apos;s security, please set a strong password through &quot;Forgot password&quot;</translation>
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
    <name>norva::pylon::ui::CForexQuotePageWidget</name>
    <message>
        <source>报价</source>
        <translation>Quote</translation>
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
    <name>norva::pylon::ui::CForgetPswStocks</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请确认是否需要重置密码？重置后的新密码将发送至您的登记邮箱：</source>
        <translation>Reset the password? The new password will be sent to your registered e-mail: </translation>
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
    <name>norva::pylon::ui::CFundInquiryModel</name>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>当前权益</source>
        <translation>Equity</translation>
    </message>
    <message>
        <source>风险率</source>
        <translation>Risk ratio</translation>
    </message>
    <message>
        <source>平仓盈亏</source>
        <translation>Realised P/L</translation>
    </message>
    <message>
        <source>持仓盈亏</source>
        <translation>Floating P/L</translation>
    </message>
    <message>
        <source>维持保证金</source>
        <translation>Maintenance margin</translation>
    </message>
    <message>
        <source>初始保证金</source>
        <translation>Initial margin</translation>
    </message>
    <message>
        <source>可用保证金</source>
        <translation>Free margin</translation>
    </message>
    <message>
        <source>可取资金</source>
        <translation>Withdrawable</translation>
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
    <name>norva::pylon::ui::CFutureRows</name>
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
    <name>norva::pylon::ui::CFutureTabControlPage</name>
    <message>
        <source>持仓</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>当前挂单</source>
        <translation>Open orders</translation>
    </message>
    <message>
        <source>当日成交</source>
        <translation>Today&apos;s deals</translation>
    </message>
    <message>
        <source>当日委托</source>
        <translation>Today&apos;s orders</translation>
    </message>
    <message>
        <source>资金查询</source>
        <translation>Funds</translation>
    </message>
    <message>
        <source>历史委托</source>
        <translation>Order history</translation>
    </message>
    <message>
        <source>历史成交</source>
        <translation>Deal history</translation>
    </message>
    <message>
        <source>订单</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>交易历史</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHKStocksIpo</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>该企业账户未开户，请开户后使用</source>
        <translation>This corporate account is not opened yet. Open it first</translation>
    </message>
    <message>
        <source>强制修改密码</source>
        <translation>Password change required</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>密码已过期</source>
        <translation>Password expired</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>您的密码即将过期,是否前往修改密码?</source>
        <translation>Your password will expire soon. Change it now?</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisDealModel</name>
    <message>
        <source>合约代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>买卖方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>平仓盈亏</source>
        <translation>Realised P/L</translation>
    </message>
    <message>
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>委托编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>成交时间</source>
        <translation>Fill time</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisDealMt5Model</name>
    <message>
        <source>交易品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>成交价</source>
        <translation>Fill price</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>趋势</source>
        <translation>Trend</translation>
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
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>成交号</source>
        <translation>Deal No.</translation>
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
        <source>备注</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisDealStocksModel</name>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>委托方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>成交时间</source>
        <translation>Fill time</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order type</translation>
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
    <name>norva::pylon::ui::CHisOrderMt5Model</name>
    <message>
        <source>交易品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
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
        <source>止损</source>
        <translation>S/L</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>T/P</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisOrderStocksModel</name>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>委托时间</source>
        <translation>Order time</translation>
    </message>
    <message>
        <source>委托状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>委托方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>委托价格</source>
        <translation>Order price</translation>
    </message>
    <message>
        <source>委托数量</source>
        <translation>Order qty</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>委托编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>盘前交易</source>
        <translation>Pre-market</translation>
    </message>
    <message>
        <source>有效期类型</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order type</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisPositionMt5Model</name>
    <message>
        <source>交易品种</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>开仓价</source>
        <translation>Open price</translation>
    </message>
    <message>
        <source>平仓价</source>
        <translation>Close price</translation>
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
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>开仓单号</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>成交时间</source>
        <translation>Fill time</translation>
    </message>
    <message>
        <source>平仓时间</source>
        <translation>Close time</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CHisQueryBar</name>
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
        <source>未解锁交易，无法进行查询</source>
        <translation>Unlock trading to query</translation>
    </message>
    <message>
        <source>开始日期不能大于结束日期</source>
        <translation>The start date cannot be after the end date</translation>
    </message>
    <message>
        <source>结束日期必须大于开始日期</source>
        <translation>The end date must be after the start date</translation>
    </message>
    <message>
        <source>查询区间不得超过90天</source>
        <translation>The period may not exceed 90 days</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>该时间段内无数据</source>
        <translation>No data in this period</translation>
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
        <translation>Turn. rate</translation>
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
        <translation>Pre-mkt chg</translation>
    </message>
    <message>
        <source>盘后跌涨幅</source>
        <translation>Post-mkt chg</translation>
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
    <name>norva::pylon::ui::CHpfRelateStockModel</name>
    <message>
        <source>涨跌幅</source>
        <translation>Chg %</translation>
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
    <name>norva::pylon::ui::CLoginAgreeWidget</name>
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
        <translation>Password: </translation>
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
        <source>页面过大</source>
        <translation>the page is too large</translation>
    </message>
    <message>
        <source>地址不是 https</source>
        <translation>the address is not https</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Please enter the password</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMT5ChartItem</name>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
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
        <translation>I agree to the</translation>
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
        <translation>Account</translation>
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
    <name>norva::pylon::ui::CMainWindow</name>
    <message>
        <source>超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>地址不是 https</source>
        <translation>the address is not https</translation>
    </message>
    <message>
        <source>Norva Pylon</source>
        <translation>Norva Pylon</translation>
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
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>设置密码成功</source>
        <translation>Password set</translation>
    </message>
    <message>
        <source>由于您已在其它设备(%1)登录，本设备中的付费实时行情均已降级处理，如需恢复，请退出软件后重新登录。</source>
        <translation>You have logged in on another device (%1): the paid real-time quotes on this device were downgraded. To restore them, quit and log in again.</translation>
    </message>
    <message>
        <source>我知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>切换账号</source>
        <translation>Switch account</translation>
    </message>
    <message>
        <source>是否确定切换账号？</source>
        <translation>Switch account?</translation>
    </message>
    <message>
        <source>退出软件</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>是否确定退出软件？</source>
        <translation>Quit Norva Pylon?</translation>
    </message>
    <message>
        <source>登录已过期</source>
        <translation>Login expired</translation>
    </message>
    <message>
        <source>是否重新登录？</source>
        <translation>Log in again?</translation>
    </message>
    <message>
        <source>因您长时间未操作，为保护您的账号安全，请重新登录</source>
        <translation>You have been inactive for a long time. To protect your account, please log in again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>版本检查失败,请稍后重试</source>
        <translation>The version check failed, please try again later</translation>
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
    <name>norva::pylon::ui::CMt5PendingRules</name>
    <message>
        <source>尚无报价，请稍候</source>
        <translation>No quote yet, please wait</translation>
    </message>
    <message>
        <source>请选择挂单类型</source>
        <translation>Please choose a pending order type</translation>
    </message>
    <message>
        <source>请输入正确的价位</source>
        <translation>Please enter a valid price</translation>
    </message>
    <message>
        <source>%1的价位不可高于%2</source>
        <translation>%1: the price may not be above %2</translation>
    </message>
    <message>
        <source>%1的价位不可低于%2</source>
        <translation>%1: the price may not be below %2</translation>
    </message>
    <message>
        <source>请输入正确的停损限价</source>
        <translation>Please enter a valid stop limit</translation>
    </message>
    <message>
        <source>%1不可高于%2</source>
        <translation>%1 may not be above %2</translation>
    </message>
    <message>
        <source>停损限价</source>
        <translation>Stop limit</translation>
    </message>
    <message>
        <source>%1不可低于%2</source>
        <translation>%1 may not be below %2</translation>
    </message>
    <message>
        <source>止损</source>
        <translation>S/L</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>T/P</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CMt5TabControlPage</name>
    <message>
        <source>当日成交</source>
        <translation>Deals</translation>
    </message>
    <message>
        <source>历史订单</source>
        <translation>History</translation>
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
    <name>norva::pylon::ui::CNvWebPopup</name>
    <message>
        <source>诺瓦网页弹出框</source>
        <translation>Norva web page</translation>
    </message>
    <message>
        <source>下载进度</source>
        <translation>Download progress</translation>
    </message>
    <message>
        <source>文件下载中，请稍后...</source>
        <translation>Downloading the file, please wait...</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>文件打开失败，重新打开或稍后再试试哦~</source>
        <translation>The file could not be opened. Open it again or try later.</translation>
    </message>
    <message>
        <source>文件下载失败：%1</source>
        <translation>Download failed: %1</translation>
    </message>
    <message>
        <source>文件打开失败：%1</source>
        <translation>The file could not be opened: %1</translation>
    </message>
    <message>
        <source>文件下载失败：%1 (%2 bytes)</source>
        <translation>Download failed: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>文件下载失败：%1 (over %2 bytes)</source>
        <translation>Download failed: %1 (over %2 bytes)</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::COderParamPanelHKFutureLogined</name>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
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
        <source>触发价</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>价差</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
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
        <source>持仓</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>买1：</source>
        <translation>Bid 1: </translation>
    </message>
    <message>
        <source>卖1：</source>
        <translation>Ask 1: </translation>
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
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>市价</source>
        <translation>Market</translation>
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
    <name>norva::pylon::ui::COderParamPanelStocksLogined</name>
    <message>
        <source>代码</source>
        <translation>Code</translation>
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
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>触发价</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>价差</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>盘前交易</source>
        <translation>Pre-market</translation>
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
        <source>期限</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>可卖数量：</source>
        <translation>Max sell: </translation>
    </message>
    <message>
        <source>持仓数量：</source>
        <translation>Position: </translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>1/2</source>
        <translation>1/2</translation>
    </message>
    <message>
        <source>1/3</source>
        <translation>1/3</translation>
    </message>
    <message>
        <source>1/4</source>
        <translation>1/4</translation>
    </message>
    <message>
        <source>可买数量：</source>
        <translation>Max buy: </translation>
    </message>
    <message>
        <source>金额：</source>
        <translation>Amount: </translation>
    </message>
    <message>
        <source>购买力：</source>
        <translation>Buying power: </translation>
    </message>
    <message>
        <source>解锁交易</source>
        <translation>Unlock trading</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Side</translation>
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
    <name>norva::pylon::ui::COpenPositionStocksModel</name>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>持仓数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>持仓可用数量</source>
        <translation>Available qty</translation>
    </message>
    <message>
        <source>成本价</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>最新价</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>浮动盈亏</source>
        <translation>Floating P/L</translation>
    </message>
    <message>
        <source>盈亏比例</source>
        <translation>P/L %</translation>
    </message>
    <message>
        <source>最新市值</source>
        <translation>Market value</translation>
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
        <source>代码未选定，请按回车确认代码</source>
        <translation>The code is not chosen yet: press Return to confirm it</translation>
    </message>
    <message>
        <source>指数不支持交易！</source>
        <translation>Indices cannot be traded!</translation>
    </message>
    <message>
        <source>未找到主连跟随的月份合约，无法下单！</source>
        <translation>The month this main contract follows is not listed: no order can be placed!</translation>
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
    <message>
        <source>竞价市价盘</source>
        <translation>At-auction order</translation>
    </message>
    <message>
        <source>竞价市价单</source>
        <translation>Auction market order</translation>
    </message>
    <message>
        <source>市价单</source>
        <translation>Market order</translation>
    </message>
    <message>
        <source>请输入正确的交易量</source>
        <translation>Please enter a valid volume</translation>
    </message>
    <message>
        <source>交易量不可小于最小交易量%1</source>
        <translation>The volume cannot be below the minimum volume %1</translation>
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
    <name>norva::pylon::ui::CPanelFutureLogined</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>撤单失败！</source>
        <translation>Cancel failed!</translation>
    </message>
    <message>
        <source>改单失败！</source>
        <translation>Change failed!</translation>
    </message>
    <message>
        <source>委托失败！</source>
        <translation>Order failed!</translation>
    </message>
    <message>
        <source>未知失败！</source>
        <translation>Unknown failure!</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>您的委托订单已成交</source>
        <translation>Your order was filled</translation>
    </message>
    <message>
        <source>撤单响应成功</source>
        <translation>Cancel accepted</translation>
    </message>
    <message>
        <source>改单响应成功</source>
        <translation>Change accepted</translation>
    </message>
    <message>
        <source>委托已经提交成功</source>
        <translation>Order submitted</translation>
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
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>指令:</source>
        <translation>Instruction:</translation>
    </message>
    <message>
        <source>代码:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>方向:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>价格:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>数量:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>请输入正确的委托价格</source>
        <translation>Please enter a valid order price</translation>
    </message>
    <message>
        <source>跌势触发,触发价须低于当前价!</source>
        <translation>Triggered on a fall: the trigger price must be below the current price!</translation>
    </message>
    <message>
        <source>涨势触发,触发价须高于当前价!</source>
        <translation>Triggered on a rise: the trigger price must be above the current price!</translation>
    </message>
    <message>
        <source>追踪止损买入,触发价须高于当前价!</source>
        <translation>Trailing stop buy: the trigger price must be above the current price!</translation>
    </message>
    <message>
        <source>追踪止损卖出,触发价须低于当前价!</source>
        <translation>Trailing stop sell: the trigger price must be below the current price!</translation>
    </message>
    <message>
        <source>追价输入无效!</source>
        <translation>Invalid chase!</translation>
    </message>
    <message>
        <source>梯度输入无效!</source>
        <translation>Invalid step!</translation>
    </message>
    <message>
        <source>委托价格偏离市场价格超过%1倍, 是否确认仍要送出？</source>
        <translation>The order price is more than %1 times away from the market price. Send it anyway?</translation>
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
    <name>norva::pylon::ui::CPanelGroupWindow</name>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>已断线</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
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
    <name>norva::pylon::ui::CPanelLoginedBase</name>
    <message>
        <source>委托结果未知！</source>
        <translation>Order result unknown!</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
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
        <source>该条持仓已平仓</source>
        <translation>This position is already closed</translation>
    </message>
    <message>
        <source>该条持仓已平仓，改单失败</source>
        <translation>This position is already closed: it could not be changed</translation>
    </message>
    <message>
        <source>取消前有效</source>
        <translation>Good till cancelled</translation>
    </message>
    <message>
        <source>当天</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>指定</source>
        <translation>Specified</translation>
    </message>
    <message>
        <source>指定日</source>
        <translation>Specified day</translation>
    </message>
    <message>
        <source>委托失败!</source>
        <translation>Order failed!</translation>
    </message>
    <message>
        <source>撤单失败!</source>
        <translation>Cancel failed!</translation>
    </message>
    <message>
        <source>改单失败!</source>
        <translation>Change failed!</translation>
    </message>
    <message>
        <source>修改持仓失败!</source>
        <translation>Position change failed!</translation>
    </message>
    <message>
        <source>平仓失败!</source>
        <translation>Close failed!</translation>
    </message>
    <message>
        <source>未知失败!</source>
        <translation>Unknown failure!</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>您的委托订单已成交</source>
        <translation>Your order was filled</translation>
    </message>
    <message>
        <source>订单号:</source>
        <translation>Order No.:</translation>
    </message>
    <message>
        <source>品种:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>方向:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>交易量:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>止损:</source>
        <translation>S/L:</translation>
    </message>
    <message>
        <source>止盈:</source>
        <translation>T/P:</translation>
    </message>
    <message>
        <source>价位:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>修改持仓成功</source>
        <translation>Position changed</translation>
    </message>
    <message>
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>撤单响应成功</source>
        <translation>Cancel accepted</translation>
    </message>
    <message>
        <source>改单响应成功</source>
        <translation>Change accepted</translation>
    </message>
    <message>
        <source>委托已经提交成功</source>
        <translation>Order submitted</translation>
    </message>
    <message>
        <source>已平仓</source>
        <translation>Closed</translation>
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
    <name>norva::pylon::ui::CPanelSelf</name>
    <message>
        <source>港股</source>
        <translation>HK Stocks</translation>
    </message>
    <message>
        <source>美股</source>
        <translation>US Stocks</translation>
    </message>
    <message>
        <source>期货</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>外汇</source>
        <translation>Forex</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelStocksLogined</name>
    <message>
        <source>撤单失败！</source>
        <translation>Cancel failed!</translation>
    </message>
    <message>
        <source>改单失败！</source>
        <translation>Change failed!</translation>
    </message>
    <message>
        <source>委托失败！</source>
        <translation>Order failed!</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>委托已经提交成功</source>
        <translation>Order submitted</translation>
    </message>
    <message>
        <source>撤单响应成功</source>
        <translation>Cancel accepted</translation>
    </message>
    <message>
        <source>改单响应成功</source>
        <translation>Change accepted</translation>
    </message>
    <message>
        <source>您的委托订单已成交</source>
        <translation>Your order was filled</translation>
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
        <source>市价</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>代码:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>方向:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>价格:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>数量:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请输入正确数量(每手股数%1)</source>
        <translation>Enter a valid quantity (lot size %1)</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CPanelTrade</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>交易通道未连接，请在连接成功后重试！</source>
        <translation>The trade channel is not connected. Try again once it is connected.</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>强制修改密码</source>
        <translation>Password change required</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>修改期货密码失败</source>
        <translation>Futures password change failed</translation>
    </message>
    <message>
        <source>二次验证失败</source>
        <translation>Second verification failed</translation>
    </message>
    <message>
        <source>密码已过期</source>
        <translation>Password expired</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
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
        <translation>Turn. rate</translation>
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
    <name>norva::pylon::ui::CPendOrderStocksModel</name>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>委托方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>委托价格</source>
        <translation>Order price</translation>
    </message>
    <message>
        <source>委托数量</source>
        <translation>Order qty</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>委托时间</source>
        <translation>Order time</translation>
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
        <source>盘前交易</source>
        <translation>Pre-market</translation>
    </message>
    <message>
        <source>有效期类型</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order type</translation>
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
    <name>norva::pylon::ui::CPendingOrderStocksPage</name>
    <message>
        <source>改单</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>撤单</source>
        <translation>Cancel</translation>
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
    <message>
        <source>买</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>卖</source>
        <translation>Ask</translation>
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
    <name>norva::pylon::ui::CQuoteDetailInfoHKInsideCertificateWidget</name>
    <message>
        <source>界外</source>
        <translation>Outside</translation>
    </message>
    <message>
        <source>界内</source>
        <translation>Inside</translation>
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
    <name>norva::pylon::ui::CQuoteDetailWidget</name>
    <message>
        <source>盘前价</source>
        <translation>Pre-mkt</translation>
    </message>
    <message>
        <source>盘后价</source>
        <translation>After-hrs</translation>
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
    <name>norva::pylon::ui::CQuoteNewsInfoPage</name>
    <message>
        <source>资讯加载失败,请稍后重试</source>
        <translation>The news could not be loaded, please try again later</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CQuoteOption</name>
    <message>
        <source>删除自选</source>
        <translation>Remove from watchlist</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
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
    <name>norva::pylon::ui::CRelatedQuoteWidget</name>
    <message>
        <source>关联行情</source>
        <translation>Related</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CRelatedStockWidget</name>
    <message>
        <source>相关成分股</source>
        <translation>Constituents</translation>
    </message>
    <message>
        <source>其它指数</source>
        <translation>Other indexes</translation>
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
    <name>norva::pylon::ui::CSelfAccountBase</name>
    <message>
        <source>立即开户</source>
        <translation>Open an account</translation>
    </message>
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
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>该账户不可用</source>
        <translation>This account is unavailable</translation>
    </message>
    <message>
        <source>如需切换账号，请登出当前账户?</source>
        <translation>To switch accounts, log out of the current account first?</translation>
    </message>
    <message>
        <source>您的密码即将过期,是否前往修改密码?</source>
        <translation>Your password will expire soon. Change it now?</translation>
    </message>
    <message>
        <source>去修改</source>
        <translation>Change now</translation>
    </message>
    <message>
        <source>不修改</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>强制修改密码</source>
        <translation>Password change required</translation>
    </message>
    <message>
        <source>系统警告</source>
        <translation>System warning</translation>
    </message>
    <message>
        <source>二次验证失败</source>
        <translation>Second verification failed</translation>
    </message>
    <message>
        <source>密码已过期</source>
        <translation>Password expired</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSelfAccountFutureWidget</name>
    <message>
        <source>期货交易账户</source>
        <translation>Futures account</translation>
    </message>
    <message>
        <source>基币</source>
        <translation>Base currency</translation>
    </message>
    <message>
        <source>当前权益(基币汇总)</source>
        <translation>Equity (base total)</translation>
    </message>
    <message>
        <source>持仓盈亏</source>
        <translation>Floating P/L</translation>
    </message>
    <message>
        <source>可用保证金</source>
        <translation>Free margin</translation>
    </message>
    <message>
        <source>可取资金</source>
        <translation>Withdrawable</translation>
    </message>
    <message>
        <source>风险比率</source>
        <translation>Risk ratio</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>平仓盈亏</source>
        <translation>Realised P/L</translation>
    </message>
    <message>
        <source>今日成交笔数</source>
        <translation>Today&apos;s trades</translation>
    </message>
    <message>
        <source>初始保证金</source>
        <translation>Initial margin</translation>
    </message>
    <message>
        <source>维持保证金</source>
        <translation>Maintenance margin</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSelfAccountFxWidget</name>
    <message>
        <source>外汇交易账户</source>
        <translation>Forex account</translation>
    </message>
    <message>
        <source>净值</source>
        <translation>Equity</translation>
    </message>
    <message>
        <source>可用保证金</source>
        <translation>Free margin</translation>
    </message>
    <message>
        <source>保证金维持率</source>
        <translation>Margin level</translation>
    </message>
    <message>
        <source>总持仓盈亏</source>
        <translation>Total P/L</translation>
    </message>
    <message>
        <source>账户余额</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>保证金</source>
        <translation>Margin</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSelfAccountStockWidget</name>
    <message>
        <source>总市值</source>
        <translation>Market value</translation>
    </message>
    <message>
        <source>可用购买力</source>
        <translation>Buying power</translation>
    </message>
    <message>
        <source>浮动盈亏</source>
        <translation>Floating P/L</translation>
    </message>
    <message>
        <source>总资产(港币)</source>
        <translation>Total assets (HKD)</translation>
    </message>
    <message>
        <source>总资产(美元)</source>
        <translation>Total assets (USD)</translation>
    </message>
    <message>
        <source>港股交易账户</source>
        <translation>HK stock account</translation>
    </message>
    <message>
        <source>美股交易账户</source>
        <translation>US stock account</translation>
    </message>
    <message>
        <source>待买入</source>
        <translation>Pending buys</translation>
    </message>
    <message>
        <source>可取资金</source>
        <translation>Withdrawable</translation>
    </message>
    <message>
        <source>追缴保证金</source>
        <translation>Margin call</translation>
    </message>
    <message>
        <source>新股认购按金</source>
        <translation>IPO deposit</translation>
    </message>
    <message>
        <source>按揭价值</source>
        <translation>Margin value</translation>
    </message>
    <message>
        <source>净现金结余</source>
        <translation>Net cash balance</translation>
    </message>
    <message>
        <source>贷款限额</source>
        <translation>Credit limit</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CSelfPanelBaseWidget</name>
    <message>
        <source>刷新资金信息</source>
        <translation>Refresh funds</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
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
        <translation>Cleared files can&apos;t be restored. Clear them?</translation>
    </message>
    <message>
        <source>清理成功</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>以下文件未能清理：</source>
        <translation>These files could not be cleared: </translation>
    </message>
    <message>
        <source>等 %1 项</source>
        <translation>%1 entries in all</translation>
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
        <translation>This PC</translation>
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
    <name>norva::pylon::ui::CSettingsMenuWidget</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>Updates</translation>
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
        <translation>Service terms</translation>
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
        <source>重置您的登录密码，重置后将需要重新登录客户端</source>
        <translation>Reset your login password; you will need to log in to the client again</translation>
    </message>
    <message>
        <source>修改您的期货交易密码，修改后将要重新解锁交易</source>
        <translation>Change your futures trade password; then unlock trading again</translation>
    </message>
    <message>
        <source>修改您的证券交易密码，修改后将要重新解锁交易</source>
        <translation>Change your securities trade password; then unlock trading again</translation>
    </message>
    <message>
        <source>修改您的外汇交易密码，修改后将要重新解锁交易</source>
        <translation>Change your forex trade password; then unlock trading again</translation>
    </message>
    <message>
        <source>自动锁定</source>
        <translation>Auto lock</translation>
    </message>
    <message>
        <source>分钟后，自动锁定软件，需再次输入</source>
        <translation>minutes, lock it; enter the</translation>
    </message>
    <message>
        <source>密码才可解锁软件</source>
        <translation>password again to unlock the software</translation>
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
        <translation>Confirm prices above</translation>
    </message>
    <message>
        <source>倍或低于倍数分之一时，弹窗提示</source>
        <translation>× or below 1/× the market</translation>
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
    <name>norva::pylon::ui::CStatusBar</name>
    <message>
        <source>北京时间 </source>
        <translation>Beijing time </translation>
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
    <name>norva::pylon::ui::CStockCodeLineEdit</name>
    <message>
        <source>无匹配的代码</source>
        <translation>No matching code</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CStockCodeSmartKeyboardWidget</name>
    <message>
        <source>无匹配的代码</source>
        <translation>No matching code</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CStockQuotePageWidget</name>
    <message>
        <source>报价</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>资讯</source>
        <translation>News</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>分析页面暂时无法打开</source>
        <translation>The analysis page cannot be opened now</translation>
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
        <translation>A non-professional subscriber is any natural person who is not: </translation>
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
        <translation>Please answer the following questions to determine whether you are a non-professional subscriber: </translation>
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
        <translation>Please fill in the following accurately: </translation>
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
    <name>norva::pylon::ui::CStocksTabControlPage</name>
    <message>
        <source>持仓</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>当前挂单</source>
        <translation>Open orders</translation>
    </message>
    <message>
        <source>当日成交</source>
        <translation>Today&apos;s deals</translation>
    </message>
    <message>
        <source>当日委托</source>
        <translation>Today&apos;s orders</translation>
    </message>
    <message>
        <source>历史委托</source>
        <translation>Order history</translation>
    </message>
    <message>
        <source>历史成交</source>
        <translation>Deal history</translation>
    </message>
    <message>
        <source>订单</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>交易历史</source>
        <translation>History</translation>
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
    <name>norva::pylon::ui::CTodayDealModel</name>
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
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>委托编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>成交时间</source>
        <translation>Fill time</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTodayDealStocksModel</name>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>买卖方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>手续费</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>成交时间</source>
        <translation>Fill time</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order type</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CTodayOrderModel</name>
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
        <source>订单类型</source>
        <translation>Order type</translation>
    </message>
    <message>
        <source>委托价格</source>
        <translation>Order price</translation>
    </message>
    <message>
        <source>止损触发价</source>
        <translation>Stop price</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>委托数量</source>
        <translation>Order qty</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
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
        <translation>HKFE session</translation>
    </message>
    <message>
        <source>委托时间</source>
        <translation>Order time</translation>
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
    <name>norva::pylon::ui::CTodayOrderStocksModel</name>
    <message>
        <source>证券名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>证券代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>委托时间</source>
        <translation>Order time</translation>
    </message>
    <message>
        <source>委托状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>委托方向</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>委托价格</source>
        <translation>Order price</translation>
    </message>
    <message>
        <source>委托数量</source>
        <translation>Order qty</translation>
    </message>
    <message>
        <source>成交均价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message>
        <source>委托编号</source>
        <translation>Order No.</translation>
    </message>
    <message>
        <source>盘前交易</source>
        <translation>Pre-market</translation>
    </message>
    <message>
        <source>有效期类型</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>订单类型</source>
        <translation>Order type</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>错误原因</source>
        <translation>Reason</translation>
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
    <message>
        <source>偏差</source>
        <translation>Deviation</translation>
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
        <source>请输入正确数量(每手股数%1)</source>
        <translation>Enter a valid quantity (lot size %1)</translation>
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
        <source>卖出</source>
        <translation>Sell</translation>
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
    <message>
        <source>提示</source>
        <translation>Notice</translation>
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
    <message>
        <source>止损</source>
        <translation>S/L</translation>
    </message>
    <message>
        <source>止盈</source>
        <translation>T/P</translation>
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
    <message>
        <source>提示</source>
        <translation>Notice</translation>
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
    <name>norva::pylon::ui::CUpgradeFinishedPage</name>
    <message>
        <source>版本更新</source>
        <translation>Version update</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>当前已是最新版本v%1,请继续使用</source>
        <translation>v%1 is the latest version</translation>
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
        <translation>Current version: %1. Update now?</translation>
    </message>
    <message>
        <source>正在下载,请稍等...</source>
        <translation>Downloading, please wait...</translation>
    </message>
</context>
<context>
    <name>norva::pylon::ui::CWebLoadGuard</name>
    <message>
        <source>页面未能打开：%1</source>
        <translation>The page could not be opened: %1</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>loading failed</translation>
    </message>
    <message>
        <source>重新打开</source>
        <translation>Open again</translation>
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
    <name>norva::pylon::ui::order_road</name>
    <message>
        <source>消息提示</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>订单已成交，改单失败</source>
        <translation>The order was filled: it could not be changed</translation>
    </message>
    <message>
        <source>订单已成交，撤单失败</source>
        <translation>The order was filled: it could not be cancelled</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CBaseTableColumnFilterWidget</name>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CBaseTableColumnSettingWidget</name>
    <message>
        <source>定制列</source>
        <translation>Customise columns</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CBaseTableHeaderCellToolWidget</name>
    <message>
        <source>锁定列</source>
        <translation>Lock column</translation>
    </message>
    <message>
        <source>隐藏列</source>
        <translation>Hide column</translation>
    </message>
    <message>
        <source>解锁列</source>
        <translation>Unlock column</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CBaseTableStatTitleWidget</name>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CBaseTableUiSettingWidget</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>行高</source>
        <translation>Row height</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CCalenderToolBar</name>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CCustomSellOrBuyWidget</name>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CGlobalMessageDialog</name>
    <message>
        <source>不再提示</source>
        <translation>Don&apos;t show again</translation>
    </message>
    <message>
        <source>秒后本消息自动关闭</source>
        <translation>s until this message closes</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CLineEdit</name>
    <message>
        <source>只能输入整数 </source>
        <translation>Only the whole number </translation>
    </message>
    <message>
        <source>请输入不小于 </source>
        <translation>Enter at least </translation>
    </message>
    <message>
        <source> 的整数</source>
        <translation> (whole number)</translation>
    </message>
    <message>
        <source>请输入 </source>
        <translation>Enter </translation>
    </message>
    <message>
        <source> 到 </source>
        <translation> to </translation>
    </message>
    <message>
        <source> 之间的整数</source>
        <translation> (whole number)</translation>
    </message>
    <message>
        <source>仅支持小数点后%1位</source>
        <translation>At most %1 decimal places</translation>
    </message>
    <message>
        <source> 的浮点数</source>
        <translation> (decimal number)</translation>
    </message>
    <message>
        <source> 之间的浮点数</source>
        <translation> (decimal number)</translation>
    </message>
    <message>
        <source>您输入的数据必须是 %1 的整数倍</source>
        <translation>The value must be a multiple of %1</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>继续登录</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>不修改</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>全部保存</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>全是</source>
        <translation>Yes to All</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>全否</source>
        <translation>No to All</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::CNavigationBar</name>
    <message>
        <source>%1年</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>norva::pylon::uicore::COrderTypeComboBox</name>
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
    <name>norva::pylon::uicore::CParameterCell</name>
    <message>
        <source>请输入%1</source>
        <translation>Please enter %1</translation>
    </message>
    <message>
        <source>仅支持小数点后%1位</source>
        <translation>At most %1 decimal places</translation>
    </message>
    <message>
        <source>仅支持整数</source>
        <translation>Whole numbers only</translation>
    </message>
    <message>
        <source>%1仅支持整数</source>
        <translation>%1: whole numbers only</translation>
    </message>
    <message>
        <source>“-”为减少一档，不是负号</source>
        <translation>“-” steps down one tick; it is no minus sign</translation>
    </message>
    <message>
        <source>只能输入整数 </source>
        <translation>Only the whole number </translation>
    </message>
    <message>
        <source>请输入不小于 </source>
        <translation>Enter at least </translation>
    </message>
    <message>
        <source>请输入 </source>
        <translation>Enter </translation>
    </message>
    <message>
        <source> 的整数</source>
        <translation> (whole number)</translation>
    </message>
    <message>
        <source> 到 </source>
        <translation> to </translation>
    </message>
    <message>
        <source> 之间的整数</source>
        <translation> (whole number)</translation>
    </message>
    <message>
        <source> 的浮点数</source>
        <translation> (decimal number)</translation>
    </message>
    <message>
        <source> 之间的浮点数</source>
        <translation> (decimal number)</translation>
    </message>
    <message>
        <source>您输入的数据必须是 %1 的整数倍</source>
        <translation>The value must be a multiple of %1</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请输入正确的%1</source>
        <translation>Please enter a valid %1</translation>
    </message>
    <message>
        <source>%1仅支持小数点后%2位</source>
        <translation>%1: at most %2 decimal places</translation>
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
    <name>norva::pylon::uicore::CSoftRatioPadWidget</name>
    <message>
        <source>最小价格 </source>
        <translation>Min. price </translation>
    </message>
</context>
<context>
    <name>norva::pylon::zhongtai::CZhongTaiClient</name>
    <message>
        <source>正在加载账号资金数据...</source>
        <translation>Loading account funds...</translation>
    </message>
    <message>
        <source>加载账号数据失败...</source>
        <translation>Account data failed to load...</translation>
    </message>
    <message>
        <source>正在尝试登录...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>正在建立链接...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>网络连接超时,请在检查网络后,查看持仓信息;如有需要请联络客服</source>
        <translation>The network timed out. Check the network, then your positions; contact customer service if needed</translation>
    </message>
    <message>
        <source>原始密码错误</source>
        <translation>Current password is wrong</translation>
    </message>
    <message>
        <source>修改失败,原因:</source>
        <translation>Change failed, reason: </translation>
    </message>
    <message>
        <source>登录失败，原因：</source>
        <translation>Login failed, reason: </translation>
    </message>
    <message>
        <source>登出失败,原因:</source>
        <translation>Logout failed, reason: </translation>
    </message>
    <message>
        <source>查询失败,原因:</source>
        <translation>Query failed, reason: </translation>
    </message>
    <message>
        <source>您的外汇交易账号已掉线，请重新登录！</source>
        <translation>Your forex account was disconnected. Please log in again!</translation>
    </message>
    <message>
        <source>登录失败，原因：需要强制修改密码</source>
        <translation>Login failed: the password must be changed</translation>
    </message>
    <message>
        <source>登录成功,正在初始化账号数据...</source>
        <translation>Logged in, loading account data...</translation>
    </message>
    <message>
        <source>登录成功...</source>
        <translation>Logged in...</translation>
    </message>
    <message>
        <source>登出成功</source>
        <translation>Logged out</translation>
    </message>
    <message>
        <source>您的外汇交易账号在其他设备登录，请检查是否您本人操作！</source>
        <translation>Your forex account logged in on another device. Please check that it was you!</translation>
    </message>
    <message>
        <source>无法连接交易服务器</source>
        <translation>Cannot connect to the trade server</translation>
    </message>
    <message>
        <source>您的证券交易账号在其他设备登录，请检查是否您本人操作！</source>
        <translation>Your securities account logged in on another device. Please check that it was you!</translation>
    </message>
    <message>
        <source>提交的订单已被系统拒绝。</source>
        <translation>The order was rejected by the system.</translation>
    </message>
    <message>
        <source>委托状态未知，请查询委托</source>
        <translation>Order status unknown, please check your orders</translation>
    </message>
    <message>
        <source>登录失败,原因:</source>
        <translation>Login failed, reason: </translation>
    </message>
    <message>
        <source>查询失败，原因：</source>
        <translation>Query failed, reason: </translation>
    </message>
    <message>
        <source>您的期货交易账号已掉线，请重新登录！</source>
        <translation>Your futures account was disconnected. Please log in again!</translation>
    </message>
    <message>
        <source>您的证券交易账号已掉线，请重新登录！</source>
        <translation>Your securities account was disconnected. Please log in again!</translation>
    </message>
    <message>
        <source>链接失败,原因:</source>
        <translation>Connection failed, reason: </translation>
    </message>
</context>
</TS>

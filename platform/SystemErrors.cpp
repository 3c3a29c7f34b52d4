/*
 * Turns an errno value into words for the player by searching a fixed table of codes and Chinese
 * source texts. The text found goes through Tr at each call, so its language follows the
 * translation installed at that moment. A code the table lacks still gets a message, which carries
 * its number.
 */
#include "platform/SystemErrors.h"

#include <array>
#include <cerrno>
#include <string_view>

#include "platform/FillIn.h"
#include "platform/Translate.h"

namespace platform {

namespace {

// One errno value and its source text, kept untranslated because the table is built at compile
// time, before a translation can be installed.
struct Reason {
    int code;
    // Also the key Tr looks up, so a reworded text shows in Chinese until the catalogue has the
    // new wording.
    std::string_view text;
};

// The failures a file, a folder or a pipe can meet; the rest are named by number.
constexpr std::array kReasons{
    Reason{EPERM, ZT_TEXT("zaptile3", "不允许这样操作")},
    Reason{ENOENT, ZT_TEXT("zaptile3", "没有这个文件或文件夹")},
    Reason{EINTR, ZT_TEXT("zaptile3", "被信号打断")},
    Reason{EIO, ZT_TEXT("zaptile3", "读写出错")},
    Reason{ENXIO, ZT_TEXT("zaptile3", "没有这个设备，或管道没有读的一方")},
    Reason{EBADF, ZT_TEXT("zaptile3", "文件没有打开")},
    Reason{EAGAIN, ZT_TEXT("zaptile3", "暂时无法完成，请再试")},
    Reason{ENOMEM, ZT_TEXT("zaptile3", "内存不足")},
    Reason{EACCES, ZT_TEXT("zaptile3", "没有权限")},
    Reason{EBUSY, ZT_TEXT("zaptile3", "设备或文件正在使用")},
    Reason{EEXIST, ZT_TEXT("zaptile3", "文件已经存在")},
    Reason{EXDEV, ZT_TEXT("zaptile3", "不能跨文件系统改名")},
    Reason{ENODEV, ZT_TEXT("zaptile3", "没有这个设备")},
    Reason{ENOTDIR, ZT_TEXT("zaptile3", "路径中有一段不是文件夹")},
    Reason{EISDIR, ZT_TEXT("zaptile3", "这是一个文件夹")},
    Reason{EINVAL, ZT_TEXT("zaptile3", "参数无效")},
    Reason{ENFILE, ZT_TEXT("zaptile3", "系统打开的文件太多")},
    Reason{EMFILE, ZT_TEXT("zaptile3", "打开的文件太多")},
    Reason{ETXTBSY, ZT_TEXT("zaptile3", "文件正被执行")},
    Reason{EFBIG, ZT_TEXT("zaptile3", "文件太大")},
    Reason{ENOSPC, ZT_TEXT("zaptile3", "磁盘已满")},
    Reason{ESPIPE, ZT_TEXT("zaptile3", "不能在管道中定位")},
    Reason{EROFS, ZT_TEXT("zaptile3", "文件系统是只读的")},
    Reason{EMLINK, ZT_TEXT("zaptile3", "链接太多")},
    Reason{EPIPE, ZT_TEXT("zaptile3", "管道的另一端已经关闭")},
    Reason{ENAMETOOLONG, ZT_TEXT("zaptile3", "文件名太长")},
    Reason{ENOTEMPTY, ZT_TEXT("zaptile3", "文件夹不是空的")},
    Reason{ELOOP, ZT_TEXT("zaptile3", "符号链接太多或不允许跟随")},
    Reason{EDQUOT, ZT_TEXT("zaptile3", "超出磁盘配额")},
    Reason{ETIMEDOUT, ZT_TEXT("zaptile3", "等待超时")},
    Reason{EOVERFLOW, ZT_TEXT("zaptile3", "数值超出范围")},
    Reason{ENOLCK, ZT_TEXT("zaptile3", "无法加锁")},
};

} // namespace

std::string DescribeSystemError(int code)
{
    for (const Reason& reason : kReasons) {
        if (reason.code == code) {
            return std::string(Tr(reason.text));
        }
    }
    // The pattern is translated before the number goes in, since the lookup needs the source text
    // exactly as written, %1 included.
    return FillIn(Tr(ZT_TEXT("zaptile3", "系统错误 %1")), {std::to_string(code)});
}

} // namespace platform

#include "platform/SystemErrors.h"

#include <array>
#include <cerrno>
#include <string_view>

namespace platform {

namespace {

struct Reason {
    int code;
    std::string_view text;
};

// The failures a file, a folder or a pipe can meet; the rest are named by number.
constexpr std::array kReasons{
    Reason{EPERM, "不允许这样操作"},
    Reason{ENOENT, "没有这个文件或文件夹"},
    Reason{EINTR, "被信号打断"},
    Reason{EIO, "读写出错"},
    Reason{ENXIO, "没有这个设备，或管道没有读的一方"},
    Reason{EBADF, "文件没有打开"},
    Reason{EAGAIN, "暂时无法完成，请再试"},
    Reason{ENOMEM, "内存不足"},
    Reason{EACCES, "没有权限"},
    Reason{EBUSY, "设备或文件正在使用"},
    Reason{EEXIST, "文件已经存在"},
    Reason{EXDEV, "不能跨文件系统改名"},
    Reason{ENODEV, "没有这个设备"},
    Reason{ENOTDIR, "路径中有一段不是文件夹"},
    Reason{EISDIR, "这是一个文件夹"},
    Reason{EINVAL, "参数无效"},
    Reason{ENFILE, "系统打开的文件太多"},
    Reason{EMFILE, "打开的文件太多"},
    Reason{ETXTBSY, "文件正被执行"},
    Reason{EFBIG, "文件太大"},
    Reason{ENOSPC, "磁盘已满"},
    Reason{ESPIPE, "不能在管道中定位"},
    Reason{EROFS, "文件系统是只读的"},
    Reason{EMLINK, "链接太多"},
    Reason{EPIPE, "管道的另一端已经关闭"},
    Reason{ENAMETOOLONG, "文件名太长"},
    Reason{ENOTEMPTY, "文件夹不是空的"},
    Reason{ELOOP, "符号链接太多或不允许跟随"},
    Reason{EDQUOT, "超出磁盘配额"},
    Reason{ETIMEDOUT, "等待超时"},
    Reason{EOVERFLOW, "数值超出范围"},
    Reason{ENOLCK, "无法加锁"},
};

} // namespace

std::string DescribeSystemError(int code)
{
    for (const Reason& reason : kReasons) {
        if (reason.code == code) {
            return std::string(reason.text);
        }
    }
    return "系统错误 " + std::to_string(code);
}

} // namespace platform

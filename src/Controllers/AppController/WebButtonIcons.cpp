#include "Controllers/AppController/WebButtonIcons.h"

const QHash<QString, WebButtonIcon> &barItemIconDefine()
{
    static const QHash<QString, WebButtonIcon> icons = {
        {"1", {"新增", "icon_xz"}},
        {"2", {"上一条", "icon_syt"}},
        {"3", {"下一条", "icon_xyt"}},
        {"4", {"更多", "icon_more"}},
    };
    return icons;
}

const QHash<QString, WebButtonIcon> &tabBarItemIconDefine()
{
    static const QHash<QString, WebButtonIcon> icons = {
        {"1", {"添加", "icon_tj", "icon_tj1"}},
        {"2", {"列表", "icon_lb", "icon_lb1"}},
        {"3", {"收件箱", "icon_sjx", "icon_sjx1"}},
        {"4", {"发件箱", "icon_fjx", "icon_fjx1"}},
        {"5", {"草稿箱", "icon_cgx", "icon_cgx1"}},
        {"6", {"垃圾箱", "icon_ljx", "icon_ljx1"}},
        {"7", {"我的工资", "Settings", "Settings"}},
        {"8", {"我的日历", "icon_wdrl", "icon_wdrl1"}},
        {"9", {"我的申请", "icon_wdsq", "icon_wdsq1"}},
        {"10", {"通知公告", "Settings", "Settings"}},
        {"11", {"编辑", "icon_bj", "icon_bj1"}},
        {"12", {"发送", "icon_fs", "icon_fs1"}},
        {"13", {"回复", "icon_tj", "icon_tj1"}},
        {"14", {"转发", "icon_zf", "icon_zf1"}},
        {"15", {"删除", "icon_sc", "icon_sc1"}},
        {"16", {"还原", "icon_hy", "icon_hy1"}},
        {"17", {"签阅", "icon_qy", "icon_qy1"}},
        {"18", {"未办结", "icon_wbj", "icon_wbj1"}},
        {"19", {"已办结", "icon_ybj", "icon_ybj1"}},
        {"20", {"待审批", "icon_wbj", "icon_wbj1"}},
        {"21", {"已审批", "icon_ybj", "icon_ybj1"}},
        {"22", {"在校监控", "icon_zxjk", "icon_zxjk1"}},
        {"23", {"学生出勤", "icon_xscq", "icon_xscq1"}},
        {"24", {"教师出勤", "icon_jscq", "icon_jscq1"}},
        {"25", {"宿舍出勤", "icon_secq", "icon_secq1"}},
        {"26", {"学生出入情况", "icon_xscrqk", "icon_xscrqk1"}},
        {"27", {"教师出入情况", "icon_jscrqk", "icon_jscrqk1"}},
        {"28", {"新的打分", "icon_xddf", "icon_xddf1"}},
        {"29", {"历史打分", "icon_lsdf", "icon_lsdf1"}},
        {"30", {"新的服药", "icon_xdfy", "icon_xdfy1"}},
        {"31", {"历史服药", "icon_lsfy", "icon_lsfy1"}},
        {"32", {"今日体温", "icon_jrtw", "icon_jrtw1"}},
        {"33", {"历史体温", "icon_lstw", "icon_lstw1"}},
        {"34", {"开始服药", "icon_ksfy", "icon_ksfy1"}},
        {"35", {"结束服药", "icon_jsfy", "icon_jsfy1"}},
    };
    return icons;
}

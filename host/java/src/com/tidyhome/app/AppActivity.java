// The host activity's static methods the game's native bridge calls. On a phone this class is the
// application's activity and keeps these two methods; here they hand over to the installed Sponsor.
package com.tidyhome.app;

public class AppActivity {
    /** The store-rating prompt and the app-open step. Every call must return at once. */
    public interface Sponsor {
        void Review_Popup();
        void AppOpenMethod();
    }

    private static volatile Sponsor sponsor;

    public static void setSponsor(Sponsor s) {
        sponsor = s;
    }

    public static void Review_Popup() {
        Sponsor s = sponsor;
        if (s != null) s.Review_Popup();
    }

    public static void AppOpenMethod() {
        Sponsor s = sponsor;
        if (s != null) s.AppOpenMethod();
    }
}

package com.tenmoor.brimvale.host;

/** Interstitials, videos and the offer wall. Listeners may be called on any thread. */
public interface AdService {
    /** How a view that started ends. */
    interface ViewListener {
        /** Watched to the end; reward is the coins the network grants, as decimal text ("" for none). */
        void onCompleted(String reward);

        void onCancelled();
    }

    void showInterstitial(String location);

    /** Starts a video; false when there is none to show (the listener is then never called). */
    boolean showVideo(ViewListener listener);

    /** Starts a rewarded video of the reward network; false when there is none. */
    boolean showRewardedVideo(ViewListener listener);

    /** Opens the offer wall; false when there is none. Completion is an offer fulfilled. */
    boolean showOfferWall(ViewListener listener);

    /** Shows the more-apps page; false when there is none. */
    boolean showMoreApps();
}

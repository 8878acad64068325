// A class without the host's native methods: registering them on it must fail.
package bridgetest;

public final class NoNatives {
  private NoNatives() {}

  public static void InitSdk() {}
}

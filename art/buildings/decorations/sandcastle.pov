// Four bucket towers and a keep, with the tools that built them.
Strand(1)
#declare Damp = Sand * <.97, .9, .78>;
#macro SandTower(At, Radius, Height)
  cone { At, Radius * 1.2, At + y * Height, Radius Mottle(Damp * .95, Damp, .02) }
  #for (Turn, 0, 300, 60)
    box { <Radius * .6, 0, -.014>, <Radius, .03, .014> rotate y * Turn translate At + y * Height Paint(Damp) }
  #end
#end
union {
  Ball(0, <.38, .04, .38>, Damp) Kerb(-.19, -.19, .19, .19, .15, Damp)
  #for (Turn, 0, 270, 90) SandTower(vrotate(<.18, 0, .18>, y * Turn), .06, .22) #end
  SandTower(0, .1, .32)
  SandTower(y * .32, .05, .13)
  union { Flag(0, .35, Red) scale .6 translate y * .45 }
  object { Arch(0, .02, .08, .1, .004) translate -z * .19 Paint(Timber) }
  Put(.54, .54, 0)
}
Taper(<.17, 0, .55>, .04, .055, .09, Blue)
Drum(<.17, .088, .55>, .045, .004, Damp)
sphere { y * .055, .055 Gores(Red, 3) Put(.8, .17, 0) }
object { Star(Coral) scale .15 rotate x * 90 translate <.3, .02, .2> }

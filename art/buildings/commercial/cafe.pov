// Tables in the sun and a steaming cup on the roof.
Square(2, Paving)
union {
  FlatHouse(1.1, .7, 1.05, Clapboard(Teal), Pine)
  Door(.85, Timber)
  Panes(.36, .12, .5, .32, 3, 1, Trim)
  Awning(.05, .67, .6, Ochre)
  union { Panes(.525, .12, .8, .32, 4, 1, Trim) Awning(.07, .98, .6, Ochre) OnLeft(1.05) }
  union {
    cone { 0, .25, y * .05, .42 Gloss(Trim) }
    difference {
      sphere { y * .4, 1 scale <.31, .36, .31> translate y * .25 Gloss(Red) } plane { -y, -.46 Paint(Trim) }
    }
    Hoop(y * .46, .29, .02, Trim)
    Drum(y * .46, .275, .004, Tar * 1.25)
    Hoop(y * .462, .1, .012, Cream)
    Ball(y * .46, <.05, .01, .05>, Cream)
    torus { .1, .028 rotate x * 90 translate <.35, .29, 0> rotate y * 45 Gloss(Trim) }
    #for (Wisp, -1, 1)
      #for (T, 0, 1, .04)
        sphere {
          <1, 0, -1> * (Wisp * .08 + .022 * sin(T * 7)) + y * (.5 + T * .3), .008 + .014 * sin(T * pi)
          Glow(Trim) no_shadow
        }
      #end
    #end
    translate <.55, .76, .52>
  }
  Put(.8, .85, 0)
}
CafeTable(<.32, 0, 1.6>, Red)
CafeTable(<.3, 0, .85>, Teal)
CafeTable(<1.05, 0, .3>, Red)
Person(<.55, 0, .5>, Trim)
Pot(<1.88, 0, .65>, Pink) Pot(<.14, 0, .14>, Yellow) Topiary(<1.86, 0, .16>)
